// Standard input from a pipe on POSIX systems.
#include "piped_input.hpp"

#include <stdexcept>
#include <unistd.h>

namespace calcscreen::test {

PipedStandardInput::PipedStandardInput(const std::string& bytes)
{
    int ends[2];
    if (::pipe(ends) != 0) {
        throw std::runtime_error("cannot make a pipe");
    }
    // The bytes fit in the pipe's buffer: written whole before anything reads them.
    const bool written = ::write(ends[1], bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    ::close(ends[1]);
    saved_ = ::dup(0);
    if (!written || saved_ < 0 || ::dup2(ends[0], 0) != 0) {
        ::close(ends[0]);
        throw std::runtime_error("cannot put a pipe on standard input");
    }
    ::close(ends[0]);
}

PipedStandardInput::~PipedStandardInput()
{
    ::dup2(saved_, 0);
    ::close(saved_);
}

} // namespace calcscreen::test
