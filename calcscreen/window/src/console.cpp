// The console start-up and end, and reading keys and lines from the window or from standard input.
#include "frontend_state.hpp"
#include "gif_recorder.hpp"
#include "headless_input.hpp"
#include "line_input.hpp"
#include "picture_target.hpp"
#include "sdl_window.hpp"

#include <calcscreen/console.hpp>
#include <calcscreen/display.hpp>
#include <calcscreen/frontend.hpp>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

namespace calcscreen {

FrontendState Frontend;

namespace {

const char* Name() { return Frontend.options.programName.c_str(); }

void SaveSnapshot()
{
    if (Frontend.options.snapshotDirectory.empty()) {
        return;
    }
    char name[16];
    std::snprintf(name, sizeof name, "%03u.png", Frontend.nextSnapshot++);
    SavePictureOrExit(Frontend.options.snapshotDirectory / name);
}

void SaveFinalScreenshot()
{
    if (Frontend.options.screenshotFile.empty() || Frontend.finalScreenshotSaved) {
        return;
    }
    Frontend.finalScreenshotSaved = true;
    SavePictureOrExit(Frontend.options.screenshotFile);
}

// The next key, waiting for it when none is queued.
std::uint8_t NextKey()
{
    if (Frontend.options.headless) {
        while (Frontend.keys.empty()) {
            if (!ReadHeadlessKeys(Frontend.keys)) {
                EndRun(0); // end of input ends the run normally
            }
        }
    } else {
        RefreshWindow();
        PollWindowEvents();
        while (Frontend.keys.empty()) {
            RefreshWindow();
            WaitForWindowEvents();
        }
    }
    const std::uint8_t key = Frontend.keys.front();
    Frontend.keys.pop_front();
    return key;
}

void RequireOpen()
{
    if (!Frontend.open) {
        std::fprintf(stderr, "the console is read before OpenConsole has run\n");
        std::exit(EXIT_FAILURE);
    }
}

} // namespace

void SavePictureOrExit(const std::filesystem::path& file)
{
    try {
        SaveScreenshot(file);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s; the run stops\n", Name(), e.what());
        Frontend.finalScreenshotSaved = true; // no second attempt on the way out
        EndRun(1);
    }
}

void EndRun(int exitCode)
{
    if (!FinishRecording() && exitCode == 0) {
        exitCode = 1;
    }
    SaveFinalScreenshot();
    RestoreTerminal();
    std::fflush(stdout);
    // No SDL_Quit: after the window is closed it can fail on the already gone window; the process's end
    // releases everything.
    std::exit(exitCode);
}

void OpenConsole(const ConsoleOptions& options)
{
    Frontend.options = options;
    // A file-size limit makes a picture's write fail (and its partial file go) instead of killing the run.
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    if (options.aspect) {
        SetScreenshotPixelAspect(5, 6); // 1 wide, 1.2 high
    }
    if (const std::string problem = PrepareRunPictures(options); !problem.empty()) {
        std::fprintf(stderr, "%s: %s\n", Name(), problem.c_str());
        std::exit(EXIT_FAILURE);
    }
    if (!options.recordFile.empty()) {
        try {
            BeginRecording(options.recordFile, options.frameDelayMilliseconds);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: %s\n", Name(), e.what());
            std::exit(EXIT_FAILURE);
        }
    }
    if (options.headless) {
        StartHeadlessInput();
    } else {
        std::string reason;
        if (!OpenWindow(options, reason)) {
            std::fprintf(stderr,
                         "%s: no display to open a window on (%s); run it without one with --headless, keys "
                         "coming from standard input\n",
                         Name(), reason.c_str());
            std::exit(EXIT_FAILURE);
        }
        SetDrawnHook(WindowDrawn);
    }
    ArmRecordingSignals();
    Frontend.open = true;
}

void CloseConsole()
{
    if (!Frontend.options.headless && Frontend.open) {
        RefreshWindow();
    }
    if (!FinishRecording()) {
        EndRun(1);
    }
    SaveFinalScreenshot();
    RestoreTerminal();
}

std::uint8_t ReadKey()
{
    RequireOpen();
    SaveSnapshot();
    if (Frontend.options.headless) {
        RecordRead();
    }
    return NextKey();
}

std::string ReadLine()
{
    RequireOpen();
    SaveSnapshot();
    if (Frontend.options.headless) {
        RecordRead();
    }
    return GatherLine(NextKey);
}

} // namespace calcscreen
