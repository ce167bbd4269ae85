// Running a program with a key script on standard input, its output captured.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace calcscreen::test {

struct RunResult {
    int exitCode = -1; // the signal number + 128 when a signal ended it
    std::string out;
    std::string err;
};

// Runs program with arguments in directory; input goes to its standard input. Variables in environment
// are set (an empty value unsets one).
RunResult RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                     const std::string& input, const std::filesystem::path& directory,
                     const std::map<std::string, std::string>& environment = {});

} // namespace calcscreen::test
