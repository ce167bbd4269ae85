// Running a program of ours as a separate process, with a time limit, optionally without root's rights.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace calcscreen::hostile {

// The exit code of a child that could not give up root's rights (a container may forbid it).
inline constexpr int CannotDropRoot = 126;

struct Outcome {
    std::string out;       // standard output
    int exitCode = -1;     // -1 unless the program exited
    int signal = 0;        // the signal that ended it, if one did
    bool timedOut = false; // it was still running at the time limit and was killed
};

struct RunOptions {
    bool withoutRoot = false; // as root, run as the unprivileged user "nobody" (65534)
    bool stdoutClosed = false;
    bool stdinClosed = false;
    std::filesystem::path input;      // standard input from this file; none given: /dev/null
    std::filesystem::path errors;     // standard error into this file; none given: this process's
    std::filesystem::path directory;  // working directory; none given: this process's
    std::uintmax_t fileSizeLimit = 0; // when not 0, writes past this size fail as on a full disk
    std::chrono::seconds limit{30};
};

Outcome RunChild(const std::vector<std::string>& arguments, const RunOptions& options = {});

// True when this process runs as root, so that file permissions do not stop it.
bool RunningAsRoot();

} // namespace calcscreen::hostile
