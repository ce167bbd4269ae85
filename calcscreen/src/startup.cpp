// Start-up: the default view window, the plot position and the three font files.
#include "platform/files.hpp"
#include "state.hpp"

#include <cstdio>
#include <cstdlib>
#include <span>
#include <string_view>

namespace calcscreen {

std::array<std::uint8_t, TextFontSize> TextFont{};
std::array<std::uint8_t, MatrixFontSize> MatrixFont{};
std::array<std::uint8_t, GraphTextFontSize> GraphTextFont{};

namespace {

[[noreturn]] void FailStartup(std::string_view message, std::string_view file)
{
    std::printf("%.*s%.*s\n", static_cast<int>(message.size()), message.data(), static_cast<int>(file.size()),
                file.data());
    std::fflush(stdout);
    std::exit(EXIT_FAILURE);
}

void LoadFont(const std::filesystem::path& directory, std::string_view name, std::span<std::uint8_t> buffer)
{
    switch (ReadFilePrefix(directory / name, buffer)) {
    case ReadResult::Complete:
        return;
    case ReadResult::TooShort:
        FailStartup("Fontfile too short: ", name);
    case ReadResult::CannotOpen:
        FailStartup("File not found: ", name);
    }
}

} // namespace

void LoadFonts(const std::filesystem::path& fontDirectory)
{
    LoadFont(fontDirectory, "textfont.fnt", TextFont);
    LoadFont(fontDirectory, "matrix.fnt", MatrixFont);
    LoadFont(fontDirectory, "grtext.fnt", GraphTextFont);
}

void InitCalcScreen(const std::filesystem::path& fontDirectory)
{
    SetViewWindow(1, 127, 0, 1, 63, 0, 0, 360, 3.6);
    PlotColumnState = 0;
    PrevPlotColumnState = 0;
    PlotRowState = 0;
    PrevPlotRowState = 0;
    LoadFonts(fontDirectory);
}

void InitCalcScreen() { InitCalcScreen(RunningProgramDirectory()); }

} // namespace calcscreen
