// Processes are started with fork and exec so that the child can give up root's rights and have its
// standard output closed before the program starts.
#include "subprocess.hpp"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace calcscreen::hostile {

namespace {

constexpr uid_t Nobody = 65534;

// In the child, between fork and exec: only calls that are safe there.
[[noreturn]] void StartChild(const std::vector<char*>& argv, int outWrite, const RunOptions& options)
{
    if (options.stdoutClosed) {
        ::close(STDOUT_FILENO);
    } else {
        ::dup2(outWrite, STDOUT_FILENO);
    }
    ::close(outWrite);
    if (options.stdinClosed) {
        ::close(STDIN_FILENO);
    } else {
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
    if (!options.directory.empty() && ::chdir(options.directory.c_str()) != 0) {
        ::_exit(125);
    }
    if (options.fileSizeLimit != 0) {
        // Past the limit a write fails with EFBIG, and the signal it would send is ignored.
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{options.fileSizeLimit, options.fileSizeLimit};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            ::_exit(125);
        }
    }
    if (options.withoutRoot && ::geteuid() == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0) {
            ::_exit(CannotDropRoot);
        }
    }
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

} // namespace

bool RunningAsRoot() { return ::geteuid() == 0; }

Outcome RunChild(const std::vector<std::string>& arguments, const RunOptions& options)
{
    std::vector<std::string> copies = arguments;
    std::vector<char*> argv;
    for (std::string& argument : copies) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    const pid_t child = ::fork();
    if (child < 0) {
        throw std::runtime_error("fork failed");
    }
    if (child == 0) {
        ::close(pipeEnds[0]);
        StartChild(argv, pipeEnds[1], options);
    }
    ::close(pipeEnds[1]);

    Outcome outcome;
    const auto deadline = std::chrono::steady_clock::now() + options.limit;
    char buffer[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            outcome.timedOut = true;
            ::kill(child, SIGKILL);
            break;
        }
        pollfd wait{pipeEnds[0], POLLIN, 0};
        const int ready = ::poll(&wait, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            continue; // the deadline is checked above
        }
        const ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (got <= 0) {
            break; // every writer has gone: the program has ended (or closed its output)
        }
        outcome.out.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipeEnds[0]);

    int status = 0;
    // A program that closed its output may still run: wait for it within the same limit.
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            outcome.timedOut = true;
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            break;
        }
        ::usleep(10'000);
    }
    if (WIFEXITED(status)) {
        outcome.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        outcome.signal = WTERMSIG(status);
    }
    return outcome;
}

} // namespace calcscreen::hostile
