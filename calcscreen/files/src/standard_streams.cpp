// Standard input, output and error: never shared with a file the program opens, and no lost output that
// ends with exit code 0.
#include "system_rules.hpp"

#include <calcscreen/files/files.hpp>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace calcscreen {

namespace {

bool Guarded = false;
bool InputClosed = false;
bool OutputClosed = false;
std::string Program;

#ifndef _WIN32
bool Closed(int fd) { return ::fcntl(fd, F_GETFD) < 0 && errno == EBADF; }

// Opens device on the lowest free descriptor, which is fd when fd is closed and all below it are open.
void OpenOn(int fd, const char* device, int flags)
{
    const int opened = ::open(device, flags);
    if (opened >= 0 && opened != fd) {
        ::dup2(opened, fd);
        ::close(opened);
    }
}
#endif

// Why standard output failed, from the error the failing call left.
std::string OutputFailure(int error)
{
    return OutputClosed ? "it was closed when the program started"
           : error != 0 ? std::strerror(error)
                        : "a write to it failed";
}

// At exit: all that was written to standard output reached it, or the program says so and fails.
void CheckStandardOutputAtExit()
{
    if (const std::string problem = CloseStandardOutput(); !problem.empty()) {
        std::fprintf(stderr, "%s: cannot write standard output: %s\n", Program.c_str(), problem.c_str());
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
}

} // namespace

std::string WriteStandardOutput(std::span<const std::uint8_t> bytes)
{
    if (OutputClosed) {
        return OutputFailure(0);
    }
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout) != 0) {
        return OutputFailure(errno);
    }
    return {};
}

std::string CloseStandardOutput()
{
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
    const int error = errno;
    const bool closed = CloseStandardOutputStream();
    if (!flushed || !closed) {
        return OutputFailure(!flushed ? error : errno);
    }
    return {};
}

void GuardStandardStreams(const std::string& programName, bool checkOutputAtExit)
{
    if (Guarded) {
        return;
    }
    Guarded = true;
    Program = programName;
#ifndef _WIN32
    InputClosed = Closed(0);
    OutputClosed = Closed(1);
    const bool errorClosed = Closed(2);
    // In order, so that each open takes the descriptor it is meant for.
    if (InputClosed) {
        OpenOn(0, "/dev/null", O_RDONLY);
    }
    if (OutputClosed) {
        OpenOn(1, "/dev/full", O_WRONLY);
        if (Closed(1)) {
            OpenOn(1, "/dev/null", O_WRONLY);
        }
    }
    if (errorClosed) {
        OpenOn(2, "/dev/null", O_WRONLY);
    }
#endif
    if (checkOutputAtExit) {
        std::atexit(CheckStandardOutputAtExit);
    }
}

bool StandardInputWasClosed() { return InputClosed; }
bool StandardOutputWasClosed() { return OutputClosed; }
const std::string& GuardedProgramName() { return Program; }

} // namespace calcscreen
