// Whole programs: the headless demo run with a key script beside the same program only starting and
// ending, and the CPU time the demo takes while it waits for a key in a window.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace calcscreen::bench {
namespace {

#ifdef CALCSCREEN_BENCH_SCREENDEMO
constexpr const char* ScreenDemo = CALCSCREEN_BENCH_SCREENDEMO;

// Any key after the glyph sheet; one text pass ended by Enter as its second key; then a line.
constexpr std::string_view KeyScript = "kx\rdone\r";

// Starts the program with its standard input from a pipe holding input (or from /dev/null) and its output
// discarded; returns its process id, or -1.
pid_t Start(const char* program, const std::vector<std::string>& arguments, const std::string_view* input)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int pipeEnds[2] = {-1, -1};
    if (input != nullptr) {
        if (::pipe(pipeEnds) != 0) {
            return -1;
        }
        // The script is far shorter than a pipe's buffer: written whole before the program starts.
        if (::write(pipeEnds[1], input->data(), input->size()) != static_cast<ssize_t>(input->size())) {
            return -1;
        }
        ::close(pipeEnds[1]);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], STDIN_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program));
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int failed = ::posix_spawn(&pid, program, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (pipeEnds[0] >= 0) {
        ::close(pipeEnds[0]);
    }
    return failed == 0 ? pid : -1;
}

bool RunToEnd(const char* program, const std::vector<std::string>& arguments, const std::string_view* input)
{
    const pid_t pid = Start(program, arguments, input);
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Process(benchmark::State& state, const std::vector<std::string>& arguments,
             const std::string_view* input, const char* program = ScreenDemo)
{
    for (auto _ : state) {
        if (!RunToEnd(program, arguments, input)) {
            state.SkipWithError("screendemo did not end with exit code 0");
            break;
        }
    }
}

void Demo_HeadlessRun(benchmark::State& state) { Process(state, {"--headless"}, &KeyScript); }
void Demo_StartAndExit(benchmark::State& state) { Process(state, {"--version"}, nullptr); }
BENCHMARK(Demo_HeadlessRun)->Unit(benchmark::kMillisecond)->UseRealTime();

// A folder of the temporary directory for a run's files, removed at the end.
struct Scratch {
    std::filesystem::path path;
    Scratch()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "calcscreen-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            path = pattern;
        }
    }
    ~Scratch()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

// The same run recorded into a GIF.
void Demo_HeadlessRunRecorded(benchmark::State& state)
{
    const Scratch scratch;
    Process(state, {"--headless", "--record", (scratch.path / "run.gif").string()}, &KeyScript);
}
BENCHMARK(Demo_HeadlessRunRecorded)->Unit(benchmark::kMillisecond)->UseRealTime();

std::uintmax_t FolderBytes(const std::filesystem::path& folder, const std::string& extension)
{
    std::uintmax_t total = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == extension) {
            total += entry.file_size();
        }
    }
    return total;
}

// The README's run (scripts/run-demo.sh's key script): its recording beside the sum of its PNG snapshots.
void Demo_RecordingSize(benchmark::State& state)
{
    constexpr std::string_view ReadmeScript = "xab\n\nhello\n";
    const Scratch scratch;
    const std::filesystem::path snapshots = scratch.path / "snapshots";
    for (auto _ : state) {
        std::filesystem::remove_all(snapshots);
        if (!RunToEnd(ScreenDemo,
                      {"--headless", "--snapshots", snapshots.string(), "--record",
                       (snapshots / "run.gif").string()},
                      &ReadmeScript)) {
            state.SkipWithError("screendemo did not end with exit code 0");
            return;
        }
    }
    const auto gif = static_cast<double>(FolderBytes(snapshots, ".gif"));
    const auto png = static_cast<double>(FolderBytes(snapshots, ".png"));
    state.counters["gif_bytes"] = gif;
    state.counters["png_bytes"] = png;
}
BENCHMARK(Demo_RecordingSize)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(Demo_StartAndExit)->Unit(benchmark::kMillisecond)->UseRealTime();

// CPU time of all the process's threads so far, in seconds (scheduler statistics, in nanoseconds).
double CpuSeconds(pid_t pid)
{
    double total = 0;
    std::error_code error;
    for (const auto& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream stats(task.path() / "schedstat");
        double nanoseconds = 0;
        if (stats >> nanoseconds) {
            total += nanoseconds / 1e9;
        }
    }
    return total;
}

bool Running(pid_t pid)
{
    int status = 0;
    return ::waitpid(pid, &status, WNOHANG) == 0;
}

void Stop(pid_t pid)
{
    ::kill(pid, SIGTERM);
    for (int i = 0; i < 50 && Running(pid); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (Running(pid)) {
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
}

// The demo in a window, waiting for its first key: once its start-up has settled (no CPU time for half a
// second, at most 10 s), the CPU time it takes over 5 s.
void Demo_WindowIdle(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const pid_t pid = Start(ScreenDemo, {}, nullptr);
        if (pid <= 0) {
            state.SkipWithError("cannot start screendemo");
            break;
        }
        const auto started = Clock::now();
        double last = CpuSeconds(pid);
        int quiet = 0;
        while (quiet < 5 && Clock::now() - started < std::chrono::seconds(10) && Running(pid)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const double now = CpuSeconds(pid);
            quiet = now - last < 1e-4 ? quiet + 1 : 0;
            last = now;
        }
        if (!Running(pid)) {
            state.SkipWithError("screendemo ended: no display to open its window on?");
            break;
        }
        const double before = CpuSeconds(pid);
        const auto from = Clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(5));
        const double after = CpuSeconds(pid);
        const std::chrono::duration<double> wall = Clock::now() - from;
        const bool alive = Running(pid);
        Stop(pid);
        if (!alive) {
            state.SkipWithError("screendemo ended while waiting for a key");
            break;
        }
        state.SetIterationTime(wall.count());
        state.counters["cpu_share"] = (after - before) / wall.count();
    }
}

// Only where a display is meant for it: scripts/bench.sh runs it under its own Xvfb.
const bool WindowIdleRegistered = [] {
    const char* wanted = std::getenv("CALCSCREEN_BENCH_WINDOW");
    if (wanted != nullptr && std::string(wanted) == "1" && std::getenv("DISPLAY") != nullptr) {
        benchmark::RegisterBenchmark("Demo_WindowIdle", Demo_WindowIdle)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(1);
    }
    return true;
}();
#endif

} // namespace
} // namespace calcscreen::bench
