// The fonts of one of our programs, for the person who runs it: read from the folder CALCSCREEN_FONT_DIR
// names, or else from beside the program (where an install puts them). Where one is missing or short, its
// one line goes to standard output as the library says it; standard error then names the folder searched,
// whole, and what to do; the program ends with exit code 1.
#pragma once

#include <calcscreen/calcscreen.hpp>
#include <calcscreen/files/files.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace calcscreen {

inline void InitProgramFonts(const std::string& programName)
{
    const char* named = std::getenv("CALCSCREEN_FONT_DIR");
    const bool fromEnvironment = named != nullptr && *named != '\0';
    const std::filesystem::path directory =
        fromEnvironment ? std::filesystem::path(named) : RunningProgramDirectory();
    const std::string problem = FontsProblem(directory);
    if (problem.empty()) {
        InitCalcScreen(directory);
        return;
    }
    std::error_code error;
    const std::filesystem::path whole = std::filesystem::absolute(directory, error);
    std::printf("%s\n", problem.c_str());
    std::fflush(stdout);
    const std::string where = (error ? directory : whole).string();
    if (fromEnvironment) {
        std::fprintf(stderr,
                     "%s: the fonts textfont.fnt, grtext.fnt and matrix.fnt were looked for in %s, which "
                     "CALCSCREEN_FONT_DIR names; name the folder that holds all three, or unset it to use "
                     "the ones installed beside the program.\n",
                     programName.c_str(), where.c_str());
    } else {
        std::fprintf(stderr,
                     "%s: the fonts textfont.fnt, grtext.fnt and matrix.fnt were looked for beside the "
                     "program, in %s; reinstall calcscreen to put them back, or set CALCSCREEN_FONT_DIR "
                     "to a folder that holds all three.\n",
                     programName.c_str(), where.c_str());
    }
    std::exit(EXIT_FAILURE);
}

} // namespace calcscreen
