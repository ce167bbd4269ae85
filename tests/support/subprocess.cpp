// Processes are started with fork and exec so that the child can give up root's rights and have its
// standard output closed before the program starts.
#include "subprocess.hpp"

#include "files.hpp"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <grp.h>
#include <poll.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs a program in a child process and gathers its output, how it ended and its processor time.
// RunChild prepares the argument and environment arrays and the pipes, then forks; the child goes
// through StartChild, which rearranges its descriptors, limits and rights and then executes the
// program. The parent meanwhile reads the pipe until end of file or the deadline, and then reaps
// the child. Setup that fails in the child shows only as an exit code: 125 for most steps, 126 for
// root's rights, 127 when the program cannot be executed. RunProgram wraps this with files for
// standard input and standard error.
extern char** environ;

namespace calcscreen::test {

namespace {

constexpr uid_t Nobody = 65534;

// This process's environment with the given variables set or unset, as "NAME=value" entries.
std::vector<std::string> ChildEnvironment(const std::map<std::string, std::string>& changes)
{
    // Inherited entries named in changes are left out first and added back only with a non-empty
    // value, so no changed name appears twice. With {A: "1", B: ""} the child gets a single A=1
    // and no B.
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        if (changes.count(text.substr(0, text.find('='))) == 0) {
            entries.push_back(text);
        }
    }
    for (const auto& [name, value] : changes) {
        if (!value.empty()) {
            entries.push_back(name + "=" + value);
        }
    }
    return entries;
}

// The pointers lead into texts, which must stay alive and unchanged while they are used; execve
// needs the closing null pointer.
std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// In the child, between fork and exec: only calls that are safe there.
[[noreturn]] void StartChild(const std::vector<char*>& argv, const std::vector<char*>& envp, int outWrite,
                             int nonBlockingInput, const RunOptions& options)
{
    int gone[2];
    if (options.stdoutClosed) {
        ::close(STDOUT_FILENO);
    } else if (options.stdoutReaderGone) {
        if (::pipe(gone) != 0 || ::dup2(gone[1], STDOUT_FILENO) < 0) {
            ::_exit(125);
        }
        ::close(gone[0]);
        ::close(gone[1]);
        ::signal(SIGPIPE, SIG_DFL); // as a shell's pipeline has it
    } else {
        ::dup2(outWrite, STDOUT_FILENO);
    }
    ::close(outWrite);
    if (options.stdinClosed) {
        ::close(STDIN_FILENO);
    } else if (nonBlockingInput >= 0) {
        // The copy made by dup2 does not carry close-on-exec, so it survives execve while the
        // original ends close.
        if (::dup2(nonBlockingInput, STDIN_FILENO) < 0 ||
            ::fcntl(STDIN_FILENO, F_SETFL, ::fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK) < 0) {
            ::_exit(125);
        }
    } else {
        // Opened before the chdir below, so a relative input path is taken from the parent's
        // working directory; the same holds for errors.
        const int in = ::open(options.input.empty() ? "/dev/null" : options.input.c_str(), O_RDONLY);
        if (in < 0 || ::dup2(in, STDIN_FILENO) < 0) {
            ::_exit(125);
        }
        ::close(in);
    }
    if (!options.errors.empty()) {
        const int err = ::open(options.errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err < 0 || ::dup2(err, STDERR_FILENO) < 0) {
            ::_exit(125);
        }
        ::close(err);
    }
    // Comes after standard output and the errors file are set up, so it takes the final standard
    // output and wins over errors.
    if (options.errorsWithOutput && ::dup2(STDOUT_FILENO, STDERR_FILENO) < 0) {
        ::_exit(125);
    }
    if (options.stderrClosed) {
        ::close(STDERR_FILENO);
    }
    if (!options.directory.empty() && ::chdir(options.directory.c_str()) != 0) {
        ::_exit(125);
    }
    if (options.fileSizeLimit != 0 && !LimitFileSize(options.fileSizeLimit)) {
        ::_exit(125);
    }
    // Must follow LimitFileSize, which ignores the signal; an ignored signal would stay ignored
    // across execve.
    if (options.fileSizeSignal) {
        ::signal(SIGXFSZ, SIG_DFL);
    }
    // Left until last, so that the files, the directory and the limit are still set up with the
    // original rights.
    if (options.withoutRoot && !DropRoot()) {
        ::_exit(CannotDropRoot);
    }
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
}

} // namespace

bool RunningAsRoot() { return ::geteuid() == 0; }

bool DropRoot()
{
    // The user id goes last, because without root's rights the groups could no longer be changed.
    return ::geteuid() != 0 ||
           (::setgroups(0, nullptr) == 0 && ::setgid(Nobody) == 0 && ::setuid(Nobody) == 0);
}

bool LimitFileSize(std::uintmax_t limit)
{
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit size{limit, limit};
    return ::setrlimit(RLIMIT_FSIZE, &size) == 0;
}

Outcome RunChild(const std::vector<std::string>& arguments, const RunOptions& options)
{
    std::vector<std::string> copies = arguments;
#ifdef CALCSCREEN_CHILD_EMULATOR
    // A cross build's programs run through the emulator, as ctest runs the test programs themselves.
    copies.insert(copies.begin(), CALCSCREEN_CHILD_EMULATOR);
#endif
    // Both arrays are built before the fork, since allocating memory in the child may not be safe
    // there.
    const std::vector<char*> argv = Pointers(copies);
    std::vector<std::string> environment = ChildEnvironment(options.environment);
    const std::vector<char*> envp = Pointers(environment);

    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    int inputEnds[2] = {-1, -1}; // an empty pipe for a non-blocking standard input, its writer kept here
    if (options.nonBlockingInput && ::pipe2(inputEnds, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    const pid_t child = ::fork();
    if (child < 0) {
        throw std::runtime_error("fork failed");
    }
    if (child == 0) {
        ::close(pipeEnds[0]);
        StartChild(argv, envp, pipeEnds[1], inputEnds[0], options);
    }
    ::close(pipeEnds[1]);
    if (inputEnds[0] >= 0) {
        ::close(inputEnds[0]);
    }

    Outcome outcome;
    const bool limited = options.limit.count() > 0;
    const auto deadline = std::chrono::steady_clock::now() + options.limit;
    char buffer[4096];
    for (;;) {
        int wait = -1;
        if (limited) {
            // Rounds down to whole milliseconds, so with 0.4 ms left the time counts as up.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                outcome.timedOut = true;
                ::kill(child, SIGKILL);
                break;
            }
            wait = static_cast<int>(left.count());
        }
        // A hang-up is reported without being asked for, so poll also wakes when the last writer
        // closes the pipe.
        pollfd ready{pipeEnds[0], POLLIN, 0};
        const int count = ::poll(&ready, 1, wait);
        if (count <= 0) {
            continue; // interrupted, or the deadline has come: checked above
        }
        const ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (got <= 0) {
            break; // every writer has gone: the program has ended (or closed its output)
        }
        outcome.out.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipeEnds[0]);

    // After a kill in the loop above, the child is still reaped here, and signal becomes 9.
    int status = 0;
    rusage usage{};
    // A program that closed its output may still run: wait for it within the same limit.
    while (::wait4(child, &status, WNOHANG, &usage) == 0) {
        if (limited && std::chrono::steady_clock::now() > deadline) {
            outcome.timedOut = true;
            ::kill(child, SIGKILL);
            ::wait4(child, &status, 0, &usage);
            break;
        }
        ::usleep(10'000);
    }
    // Held open until the child is reaped; closed earlier, it would turn the child's empty input
    // into end of file.
    if (inputEnds[1] >= 0) {
        ::close(inputEnds[1]);
    }
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    };
    outcome.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    // Only one of the two is set: a program ended by a signal keeps exitCode at -1.
    if (WIFEXITED(status)) {
        outcome.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        outcome.signal = WTERMSIG(status);
    }
    return outcome;
}

RunResult RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                     const std::string& input, const std::filesystem::path& directory,
                     const std::map<std::string, std::string>& environment)
{
    RunOptions options;
    options.input = directory / ".stdin";
    options.errors = directory / ".stderr";
    options.directory = directory;
    options.environment = environment;
    options.limit = std::chrono::seconds{0};
    // The temporary stream is closed at the end of this statement, so the input is on disk before
    // the child opens it.
    std::ofstream(options.input, std::ios::binary) << input;

    std::vector<std::string> argv{program.string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const Outcome outcome = RunChild(argv, options);
    RunResult result;
    // Folds both endings into one number as a shell does: signal 11 gives 139.
    result.exitCode = outcome.signal != 0 ? 128 + outcome.signal : outcome.exitCode;
    result.out = outcome.out;
    result.err = Contents(options.errors);
    return result;
}

} // namespace calcscreen::test
