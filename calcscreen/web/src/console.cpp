// The console in a web page (or under node): keys come from the JavaScript around the program, the screen
// is shown by it after every drawing operation, and pictures of the run go to the (virtual) file system.
#include "line_input.hpp"
#include "page_link.hpp"
#include "picture_target.hpp"

#include <calcscreen/console.hpp>
#include <calcscreen/display.hpp>
#include <calcscreen/frontend.hpp>
#include <calcscreen/window.hpp>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

namespace calcscreen {

namespace {

ConsoleOptions Options;
bool Open = false;
unsigned NextSnapshot = 0;
bool FinalScreenshotSaved = false;

const char* Name() { return Options.programName.c_str(); }

[[noreturn]] void EndRun(int exitCode);

void SavePictureOrExit(const std::filesystem::path& file)
{
    try {
        SaveScreenshot(file);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s; the run stops\n", Name(), e.what());
        FinalScreenshotSaved = true; // no second attempt on the way out
        EndRun(1);
    }
}

void SaveFinalScreenshot()
{
    if (Options.screenshotFile.empty() || FinalScreenshotSaved) {
        return;
    }
    FinalScreenshotSaved = true;
    SavePictureOrExit(Options.screenshotFile);
}

void EndRun(int exitCode)
{
    SaveFinalScreenshot();
    std::fflush(stdout);
    std::exit(exitCode);
}

void BeforeRead()
{
    if (!Open) {
        std::fprintf(stderr, "the console is read before OpenConsole has run\n");
        std::exit(EXIT_FAILURE);
    }
    if (!Options.snapshotDirectory.empty()) {
        char name[16];
        std::snprintf(name, sizeof name, "%03u.png", NextSnapshot++);
        SavePictureOrExit(Options.snapshotDirectory / name);
    }
    PageReading();
}

std::uint8_t NextKey()
{
    const int key = PageNextKey();
    if (key < 0) {
        EndRun(0); // end of input ends the run normally
    }
    return static_cast<std::uint8_t>(key);
}

} // namespace

void OpenConsole(const ConsoleOptions& options)
{
    Options = options;
    if (options.aspect) {
        SetScreenshotPixelAspect(5, 6); // 1 wide, 1.2 high
    }
    if (const std::string problem = PrepareRunPictures(options); !problem.empty()) {
        std::fprintf(stderr, "%s: %s\n", Name(), problem.c_str());
        std::exit(EXIT_FAILURE);
    }
    PageOpen(ScreenMemory().data(), options.aspect, options.scale);
    SetDrawnHook(PageDrawn);
    Open = true;
    PageDrawn();
}

void CloseConsole()
{
    PageDrawn();
    SaveFinalScreenshot();
}

std::uint8_t ReadKey()
{
    BeforeRead();
    return NextKey();
}

std::string ReadLine()
{
    BeforeRead();
    return GatherLine(NextKey);
}

} // namespace calcscreen
