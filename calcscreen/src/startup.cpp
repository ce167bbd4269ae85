// Start-up: the default view window, the plot position and the three font files.
#include "state.hpp"

#include <calcscreen/files/files.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

namespace calcscreen {

namespace {

// FontsHint: how this kind of build puts the fonts in their folder, as the build gives it.
#include "fonts_hint.inc"

[[noreturn]] void FailStartup(const std::string& message, const std::string& hint)
{
    std::printf("%s\n", message.c_str());
    std::fflush(stdout);
    // The one line above is the program's whole message; standard error says where the library looked.
    std::fprintf(stderr, "%s\n", hint.c_str());
    std::exit(EXIT_FAILURE);
}

// Where the fonts were looked for, and how a program gets them there.
std::string StartupHint(const std::filesystem::path& directory)
{
    std::error_code error;
    const std::filesystem::path shown = directory.empty() ? "." : std::filesystem::absolute(directory, error);
    return "calcscreen: the fonts textfont.fnt, grtext.fnt and matrix.fnt are read from " +
           (error ? directory : shown).string() + "; " + FontsHint;
}

// The start-up message for one font file, or an empty text when it loaded.
std::string LoadFont(const std::filesystem::path& directory, std::string_view name,
                     std::span<std::uint8_t> buffer)
{
    switch (ReadFilePrefix(directory / name, buffer)) {
    case ReadResult::Complete:
        return {};
    case ReadResult::TooShort:
        return "Fontfile too short: " + std::string(name);
    case ReadResult::CannotOpen:
        return "File not found: " + std::string(name);
    }
    return {};
}

// Reads the three fonts into fonts: in order, each whole before the next; the first failure ends the
// reading with its message.
std::string ReadFonts(const std::filesystem::path& fontDirectory, LibraryState::Fonts& fonts)
{
    std::string message = LoadFont(fontDirectory, "textfont.fnt", fonts.text);
    if (message.empty()) {
        message = LoadFont(fontDirectory, "matrix.fnt", fonts.matrix);
    }
    if (message.empty()) {
        message = LoadFont(fontDirectory, "grtext.fnt", fonts.graphText);
    }
    return message;
}

} // namespace

std::string LoadFontsMessage(const std::filesystem::path& fontDirectory)
{
    return ReadFonts(fontDirectory, State.fonts);
}

std::string FontsProblem(const std::filesystem::path& fontDirectory)
{
    LibraryState::Fonts scratch; // not the library's: the fonts it holds stay as they are
    return ReadFonts(fontDirectory, scratch);
}

void LoadFonts(const std::filesystem::path& fontDirectory)
{
    if (const std::string message = LoadFontsMessage(fontDirectory); !message.empty()) {
        FailStartup(message, StartupHint(fontDirectory));
    }
}

void InitCalcScreen(const std::filesystem::path& fontDirectory)
{
    SetViewWindow(1, 127, 0, 1, 63, 0, 0, 360, 3.6);
    State.graph.plot = {};
    LoadFonts(fontDirectory);
}

void InitCalcScreen() { InitCalcScreen(RunningProgramDirectory()); }

} // namespace calcscreen
