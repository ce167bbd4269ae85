// Reads the console until its run ends (a run with ConsoleOptions::endByException): what was read, and the
// run's exit code.
#pragma once

#include <calcscreen/console.hpp>

#include <utility>
#include <vector>

namespace calcscreen::test {

// read is ReadKey or ReadLine, or a call of one of them.
template <typename Read> auto ReadToTheEnd(Read read) -> std::pair<std::vector<decltype(read())>, int>
{
    std::vector<decltype(read())> got;
    try {
        for (;;) {
            got.push_back(read());
        }
    } catch (const RunEnded& end) {
        return {got, end.ExitCode()};
    }
}

} // namespace calcscreen::test
