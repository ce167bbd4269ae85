// Standard input from a pipe on Windows, in text mode as a program finds a pipe from the command line (a
// carriage return and line feed read as one line feed, Ctrl+Z as the end) until it asks for its bytes.
#include "piped_input.hpp"

#include <fcntl.h>
#include <io.h>
#include <stdexcept>

namespace calcscreen::test {

void WithPipedStandardInput(const std::string& bytes, const std::function<void()>& run)
{
    int ends[2];
    if (::_pipe(ends, 65536, _O_TEXT) != 0) {
        throw std::runtime_error("cannot make a pipe");
    }
    ::_setmode(ends[1], _O_BINARY); // the bytes go in as they are
    const int size = static_cast<int>(bytes.size());
    const bool written = ::_write(ends[1], bytes.data(), static_cast<unsigned>(size)) == size;
    ::_close(ends[1]);
    const int saved = ::_dup(0);
    const bool piped = written && saved >= 0 && ::_dup2(ends[0], 0) == 0;
    ::_close(ends[0]);
    if (!piped) {
        throw std::runtime_error("cannot put a pipe on standard input");
    }
    try {
        run();
    } catch (...) {
        ::_dup2(saved, 0);
        ::_close(saved);
        throw;
    }
    ::_dup2(saved, 0);
    ::_close(saved);
}

} // namespace calcscreen::test
