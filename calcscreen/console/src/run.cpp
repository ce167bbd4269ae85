// The run of a program on the console, the same for every front end: its start-up checks, the snapshots
// before each read, keys and lines, the recording's frames, the final screenshot and the end of the run.
#include "line_input.hpp"
#include "run_signals.hpp"
#include "run_start.hpp"

#include <calcscreen/console.hpp>
#include <calcscreen/console/frontend_seam.hpp>
#include <calcscreen/console/run_outputs.hpp>
#include <calcscreen/display.hpp>
#include <calcscreen/files/files.hpp>
#include <calcscreen/frontend.hpp>
#include <calcscreen/record/recorder.hpp>
#include <calcscreen/recording.hpp>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <exception>
#include <new>
#include <stdexcept>
#include <string>

namespace calcscreen {

namespace {

ConsoleOptions Options;
const ConsoleFrontend* Frontend = nullptr; // the run's front end, once the console is open
std::deque<std::uint8_t> Keys;             // typed but not yet read
unsigned NextSnapshot = 0;
bool FinalScreenshotSaved = false;
bool FrontendClosed = false;
// What a signal that ends the program calls to give back what the open front end took.
std::atomic<void (*)() noexcept> SignalClose{nullptr};

const char* Name() { return Options.programName.c_str(); }

[[noreturn]] void Finish(int exitCode, const std::string& reason = {});
void RequireOpen();

FramePace PaceOf(const ConsoleFrontend& frontend)
{
    return frontend.showsAsDrawn ? FramePace::AsShown : FramePace::AtReads;
}

// A picture of the screen, or the end of the run with exit code 1 and a message when it cannot be written.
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

void SaveSnapshot()
{
    if (Options.snapshotDirectory.empty()) {
        return;
    }
    char name[16];
    std::snprintf(name, sizeof name, "%03u.png", NextSnapshot++);
    SavePictureOrExit(Options.snapshotDirectory / name);
}

void SaveFinalScreenshot()
{
    if (Options.screenshotFile.empty() || FinalScreenshotSaved) {
        return;
    }
    FinalScreenshotSaved = true;
    SavePictureOrExit(Options.screenshotFile);
}

// Finishes a recording; false, with the reason on standard error, when it could not be written.
bool FinishRecording()
{
    try {
        StopRecording();
        return true;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", Name(), e.what());
        return false;
    }
}

// A failed frame stops the run; the recording is gone, any older file of its name as it was.
template <typename Record> void RecordOrStop(Record record)
{
    try {
        record();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s; the run stops\n", Name(), e.what());
        EndRun(1);
    }
}

// What a read does before it waits: the snapshot, the screen shown, a frame of a headless recording.
void BeforeRead()
{
    RequireOpen();
    SaveSnapshot();
    Frontend->reading();
    if (!Frontend->showsAsDrawn) {
        RecordOrStop(RecordRead);
    }
}

// The next key, waiting for it when none is typed yet; the end of input ends the run normally.
std::uint8_t NextKey()
{
    while (Keys.empty()) {
        bool more = false;
        try {
            more = Frontend->waitForKeys(Keys);
        } catch (const std::bad_alloc&) {
            std::fprintf(stderr, "%s: out of memory for the keys typed; the run stops\n", Name());
            EndRun(1);
        }
        if (!more) {
            EndRun(0);
        }
    }
    const std::uint8_t key = Keys.front();
    Keys.pop_front();
    return key;
}

void CloseFrontend()
{
    if (Frontend != nullptr && !FrontendClosed) {
        FrontendClosed = true;
        SignalClose.store(nullptr);
        Frontend->close();
    }
}

// The program's end, or the run's where it ends by an exception.
void Finish(int exitCode, const std::string& reason)
{
    std::fflush(stdout);
    if (Options.endByException) {
        Frontend = nullptr;
        throw RunEnded(exitCode, reason);
    }
    std::exit(exitCode);
}

[[noreturn]] void FailStartUp(const std::string& problem)
{
    std::fprintf(stderr, "%s: %s\n", Name(), problem.c_str());
    DiscardRecording(); // nothing recorded yet: its file goes
    Finish(EXIT_FAILURE, problem);
}

void RequireOpen()
{
    if (Frontend == nullptr) {
        constexpr const char* Problem = "the console is read before OpenConsole has run";
        std::fprintf(stderr, "%s\n", Problem);
        Finish(EXIT_FAILURE, Problem);
    }
}

// A new run: nothing of an earlier one stays.
void ResetRun(const ConsoleOptions& options)
{
    Options = options;
    Frontend = nullptr;
    Keys.clear();
    NextSnapshot = 0;
    FinalScreenshotSaved = false;
    FrontendClosed = false;
    SignalClose.store(nullptr);
    SetScreenshotPixelAspect(0, 0);
}

void StartRun(const ConsoleOptions& options, const ConsoleFrontend& frontend)
{
    // Before any of the run's files is opened. A run that ends by an exception does not end the program,
    // whose standard output is the program's own to check at its end.
    GuardStandardStreams(options.programName, !options.endByException);
    ResetRun(options);
    // A file-size limit makes a picture's write fail (and its partial file go) instead of killing the run.
    FailWritesPastFileSizeLimit();
    if (options.aspect) {
        SetScreenshotPixelAspect(5, 6); // 1 wide, 1.2 high
    }
    if (const std::string problem = PrepareRunOutputs(options); !problem.empty()) {
        FailStartUp(problem);
    }
    if (!options.recordFile.empty()) {
        try {
            BeginRecording(options.recordFile, options.frameDelayMilliseconds, PaceOf(frontend));
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception& e) {
            FailStartUp(e.what());
        }
    }
    if (const std::string problem = frontend.open(options); !problem.empty()) {
        FailStartUp(problem);
    }
    SignalClose.store(frontend.closeFromSignal);
    ArmRunSignals();
    Frontend = &frontend;
}

} // namespace

void OpenConsoleWith(const ConsoleOptions& options, const ConsoleFrontend& frontend)
{
    try {
        StartRun(options, frontend);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "%s: out of memory; the run cannot start\n", options.programName.c_str());
        Finish(EXIT_FAILURE, "out of memory; the run cannot start");
    }
}

void RefuseRun(const ConsoleOptions& options, const std::string& problem)
{
    ResetRun(options);
    FailStartUp(problem);
}

void CloseFrontendFromSignal() noexcept
{
    if (const auto close = SignalClose.load(); close != nullptr) {
        close();
    }
}

void CloseConsole()
{
    if (Frontend == nullptr) {
        return;
    }
    Frontend->show();
    if (!FinishRecording()) {
        EndRun(1);
    }
    SaveFinalScreenshot();
    CloseFrontend();
    Frontend = nullptr;
}

void EndRun(int exitCode)
{
    if (!FinishRecording() && exitCode == 0) {
        exitCode = 1;
    }
    SaveFinalScreenshot(); // when it fails, it ends the run itself, with exit code 1
    CloseFrontend();
    Finish(exitCode);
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

void StartRecording(const std::filesystem::path& file, unsigned frameDelayMilliseconds)
{
    if (Frontend == nullptr) {
        throw std::runtime_error("cannot record into " + file.string() + ": OpenConsole has not run");
    }
    BeginRecording(file, frameDelayMilliseconds, PaceOf(*Frontend));
}

std::deque<std::uint8_t>& TypedKeys() { return Keys; }

void ScreenShown()
{
    if (Frontend != nullptr && Frontend->showsAsDrawn) {
        RecordOrStop(RecordShown);
    }
}

const ConsoleOptions& RunOptions() { return Options; }

std::string NoDisplayProblem(const std::string& reason)
{
    return "no display to open a window on" + (reason.empty() ? std::string() : " (" + reason + ")") +
           "; run it without one with --headless, keys coming from standard input";
}

} // namespace calcscreen
