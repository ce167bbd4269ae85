// Screenshots: the screen as an 8-bit indexed PNG with the current palette, through the image room's
// encoder and the file layer.
#include "state.hpp"

#include <calcscreen/display.hpp>
#include <calcscreen/frontend.hpp>
#include <calcscreen/image/png.hpp>

#include <array>
#include <cerrno>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>

namespace calcscreen {

namespace {

// Never returns. The std::runtime_error thrown here is not a std::bad_alloc, so a call from inside
// SaveScreenshot's try block passes its handler and reaches the caller.
[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& why)
{
    throw std::runtime_error("cannot write screenshot " + file.string() + ": " + why);
}

} // namespace

// Only stores the pair, unchecked; SaveScreenshot reads it afresh at each save, so a change
// affects later screenshots only.
void SetScreenshotPixelAspect(std::uint32_t width, std::uint32_t height)
{
    State.surface.screenshotAspectWidth = width;
    State.surface.screenshotAspectHeight = height;
}

void SaveScreenshot(const std::filesystem::path& file)
{
    // One entry for each value a screen byte can hold, 0 to 255, so no pixel can index past the
    // table.
    std::array<Rgb8, 256> palette{};
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const PaletteColour colour = PaletteEntry(static_cast<std::uint8_t>(i));
        palette[i] = {WidenComponent(colour.red), WidenComponent(colour.green), WidenComponent(colour.blue)};
    }
    const PngPicture picture{ScreenWidth, ScreenHeight, ScreenMemory(), palette};
    PngOptions options;
    options.aspectWidth = State.surface.screenshotAspectWidth;
    options.aspectHeight = State.surface.screenshotAspectHeight;
    try {
        // An empty string means the file was saved; other text becomes the reason in the
        // exception.
        if (const std::string problem = SavePng(file, picture, options); !problem.empty()) {
            Fail(file, problem);
        }
    } catch (const std::bad_alloc&) {
        // Memory exhaustion during the save is reported like other failures, with the system's
        // ENOMEM text as the reason.
        Fail(file, std::generic_category().message(ENOMEM)); // nothing was left behind
    }
}

} // namespace calcscreen
