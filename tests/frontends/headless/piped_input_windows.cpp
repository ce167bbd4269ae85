// Standard input from a pipe on Windows, in text mode as a program finds a pipe from the command line (a
// carriage return and line feed read as one line feed, Ctrl+Z as the end) until it asks for its bytes.
#include "piped_input.hpp"

#include <fcntl.h>
#include <io.h>
#include <stdexcept>

namespace calcscreen::test {

PipedStandardInput::PipedStandardInput(const std::string& bytes)
{
    int ends[2];
    if (::_pipe(ends, 65536, _O_TEXT) != 0) {
        throw std::runtime_error("cannot make a pipe");
    }
    ::_setmode(ends[1], _O_BINARY); // the bytes go in as they are
    const bool written = ::_write(ends[1], bytes.data(), static_cast<unsigned>(bytes.size())) ==
                         static_cast<int>(bytes.size());
    ::_close(ends[1]);
    saved_ = ::_dup(0);
    if (!written || saved_ < 0 || ::_dup2(ends[0], 0) != 0) {
        ::_close(ends[0]);
        throw std::runtime_error("cannot put a pipe on standard input");
    }
    ::_close(ends[0]);
}

PipedStandardInput::~PipedStandardInput()
{
    ::_dup2(saved_, 0);
    ::_close(saved_);
}

} // namespace calcscreen::test
