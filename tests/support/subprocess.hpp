// Running a program of ours as a separate process: its output captured, with a time limit, optionally
// without root's rights or with a limit on the size of the files it writes.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace calcscreen::test {

// The exit code of a child that could not give up root's rights (a container may forbid it).
inline constexpr int CannotDropRoot = 126;

struct Outcome {
    std::string out;       // standard output
    int exitCode = -1;     // -1 unless the program exited
    int signal = 0;        // the signal that ended it, if one did
    bool timedOut = false; // it was still running at the time limit and was killed
    double cpuSeconds = 0; // processor time it used, user and system
};

struct RunOptions {
    bool withoutRoot = false; // as root, run as the unprivileged user "nobody" (65534)
    bool stdoutClosed = false;
    bool stdoutReaderGone = false; // standard output a pipe whose reader has closed it
    bool stdinClosed = false;
    bool stderrClosed = false;
    bool nonBlockingInput = false;    // standard input an empty pipe in non-blocking mode, kept open
    std::filesystem::path input;      // standard input from this file; none given: /dev/null
    std::filesystem::path errors;     // standard error into this file; none given: this process's
    bool errorsWithOutput = false;    // standard error into standard output's pipe, as `2>&1` does
    std::filesystem::path directory;  // working directory; none given: this process's
    std::uintmax_t fileSizeLimit = 0; // when not 0, writes past this size fail as on a full disk
    bool fileSizeSignal = false;      // and send SIGXFSZ, at its default action as a shell leaves it
    std::map<std::string, std::string> environment; // variables set for the child (an empty value unsets one)
    std::chrono::seconds limit{30};                 // 0: no time limit
};

// Runs arguments[0] (a path, not looked up in PATH) with the arguments that follow.
Outcome RunChild(const std::vector<std::string>& arguments, const RunOptions& options = {});

// True when this process runs as root, so that file permissions do not stop it.
bool RunningAsRoot();

// For a child process before it runs what is tested. As root, becomes the user "nobody"; false when that is
// refused. Another user stays as it is.
bool DropRoot();
// Writes past limit bytes fail with EFBIG, and the signal they would send is ignored; false when the limit
// cannot be set.
bool LimitFileSize(std::uintmax_t limit);

struct RunResult {
    int exitCode = -1; // the signal number + 128 when a signal ended it
    std::string out;
    std::string err;
};

// Runs program with arguments in directory, without a time limit; input goes to its standard input through
// the file ".stdin" there, its standard error is kept in ".stderr". Variables in environment are set (an
// empty value unsets one).
RunResult RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                     const std::string& input, const std::filesystem::path& directory,
                     const std::map<std::string, std::string>& environment = {});

} // namespace calcscreen::test
