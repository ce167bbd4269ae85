// Standard descriptors kept from fontc's own files, and standard output checked to the end.
#include "standard_streams.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include <calcscreen/files/files.hpp>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

namespace calcscreen::fontc {

namespace {

// Keeps the standard descriptors from fontc's own files; standard output's state at start-up: true when it
// is closed.
bool GuardDescriptors()
{
#if defined(_WIN32)
    // Compiled fonts pass through standard input and output byte for byte.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    GuardStandardStreams("fontc", false); // standard output is checked by Finish, through its own buffer
    FailWritesPastFileSizeLimit();        // an output past ulimit -f is reported, not a kill
    return StandardOutputWasClosed();
}

} // namespace

bool StandardInputClosed() { return StandardInputWasClosed(); }

StandardStreams::Buffer::Buffer(bool closed) : closed_(closed)
{
    setp(space_.data(), space_.data() + space_.size());
}

StandardStreams::Buffer::int_type StandardStreams::Buffer::overflow(int_type c)
{
    if (!Drain()) {
        return traits_type::eof();
    }
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int StandardStreams::Buffer::sync() { return Drain() ? 0 : -1; }

// Writes out what the buffer holds; after the first failure nothing more is written.
bool StandardStreams::Buffer::Drain()
{
    const auto size = static_cast<std::size_t>(pptr() - pbase());
    if (error_ == 0 && size > 0 && closed_) {
        error_ = EBADF;
    } else if (error_ == 0 && size > 0) {
        errno = 0;
        if (std::fwrite(pbase(), 1, size, stdout) != size || std::fflush(stdout) != 0) {
            error_ = errno != 0 ? errno : EIO;
        }
    }
    setp(space_.data(), space_.data() + space_.size());
    return error_ == 0;
}

StandardStreams::StandardStreams()
    : outputClosed_(GuardDescriptors()), buffer_(outputClosed_), original_(std::cout.rdbuf(&buffer_))
{
}

StandardStreams::~StandardStreams()
{
    if (!finished_) {
        std::cout.rdbuf(original_);
    }
}

int StandardStreams::Finish(int exitCode)
{
    std::cout.flush();
    int error = buffer_.Error();
    errno = 0;
    if (std::fclose(stdout) != 0 && error == 0) {
        error = errno != 0 ? errno : EIO;
    }
    // Nothing may reach the closed stream, not even the flush of std::cout at the program's end.
    std::cout.rdbuf(nullptr);
    finished_ = true;
    if (error == 0 || exitCode != 0) {
        return exitCode;
    }
    std::cerr << "fontc: cannot write standard output: "
              << (outputClosed_ ? "it is closed" : std::strerror(error)) << '\n';
    return 1;
}

} // namespace calcscreen::fontc
