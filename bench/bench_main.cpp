// The benchmark program: Google Benchmark's own output and JSON, then the table of ratios, printed and,
// with --ratios_out=FILE, written to FILE.
#include "ratio_table.hpp"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace calcscreen::bench {
namespace {

// The console output as usual, keeping each figure for the table: the median where there are repetitions.
class CollectingReporter : public benchmark::ConsoleReporter {
  public:
    explicit CollectingReporter(OutputOptions options) : ConsoleReporter(options) {}

    Measurements runs;

    void ReportRuns(const std::vector<Run>& reports) override
    {
        for (const Run& run : reports) {
            if (run.error_occurred) {
                continue;
            }
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median) {
                continue;
            }
            const std::string name = run.run_name.function_name;
            if (!median && medians.count(name) != 0) {
                continue;
            }
            if (median) {
                medians.insert(name);
            }
            Measured measured;
            measured.seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            for (const auto& [counter, value] : run.counters) {
                measured.counters[counter] = value.value;
            }
            runs[name] = measured;
        }
        ConsoleReporter::ReportRuns(reports);
    }

  private:
    std::set<std::string> medians;
};

} // namespace
} // namespace calcscreen::bench

int main(int argc, char** argv)
{
    // Our one option, taken out before Google Benchmark reads the rest.
    std::string ratiosFile;
    std::vector<char*> arguments;
    constexpr const char* RatiosOption = "--ratios_out=";
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], RatiosOption, std::strlen(RatiosOption)) == 0) {
            ratiosFile = argv[i] + std::strlen(RatiosOption);
        } else {
            arguments.push_back(argv[i]);
        }
    }
    // Colours only on a terminal, and never when asked for none.
    bool colour = ::isatty(STDOUT_FILENO) != 0;
    for (const char* argument : arguments) {
        if (argument != nullptr && std::strcmp(argument, "--benchmark_color=false") == 0) {
            colour = false;
        }
    }
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) {
        return 2;
    }
    calcscreen::bench::CollectingReporter reporter(colour ? benchmark::ConsoleReporter::OO_ColorTabular
                                                          : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const std::string table = calcscreen::bench::RatioTable(reporter.runs);
    std::printf("\n%s", table.c_str());
    if (!ratiosFile.empty()) {
        std::ofstream out(ratiosFile);
        out << table;
        if (!out.flush()) {
            std::fprintf(stderr, "cannot write the table of ratios to %s\n", ratiosFile.c_str());
            return 1;
        }
    }
    return 0;
}
