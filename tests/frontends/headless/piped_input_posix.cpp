// Standard input from a pipe on POSIX systems.
#include "piped_input.hpp"

#include <stdexcept>
#include <unistd.h>

namespace calcscreen::test {

void WithPipedStandardInput(const std::string& bytes, const std::function<void()>& run)
{
    int ends[2];
    if (::pipe(ends) != 0) {
        throw std::runtime_error("cannot make a pipe");
    }
    // The bytes fit in the pipe's buffer: written whole before anything reads them.
    const bool written = ::write(ends[1], bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    ::close(ends[1]);
    const int saved = ::dup(0);
    const bool piped = written && saved >= 0 && ::dup2(ends[0], 0) == 0;
    ::close(ends[0]);
    if (!piped) {
        throw std::runtime_error("cannot put a pipe on standard input");
    }
    const auto restore = [saved] {
        ::dup2(saved, 0);
        ::close(saved);
    };
    try {
        run();
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

} // namespace calcscreen::test
