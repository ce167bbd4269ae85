// The benchmark program: Google Benchmark's own output and JSON, then the table of ratios, printed and,
// with --ratios_out=FILE, written to FILE. --figures_out=FILE writes the figures of the run, one a line, and
// --soft_figures=FILE takes those of a run with the software extended type into the table.
#include "ratio_table.hpp"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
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

// "NAME SECONDS [COUNTER VALUE]..." a line.
bool WriteFigures(const Measurements& runs, const std::string& file)
{
    std::ofstream out(file);
    out.precision(17);
    for (const auto& [name, measured] : runs) {
        out << name << ' ' << measured.seconds;
        for (const auto& [counter, value] : measured.counters) {
            out << ' ' << counter << ' ' << value;
        }
        out << '\n';
    }
    return static_cast<bool>(out.flush());
}

// The figures of a run with the software type: its _Soft figures, and its whole-program figure as the
// soft one of that name.
bool ReadSoftFigures(const std::string& file, Measurements& runs)
{
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string name;
        Measured measured;
        if (!(fields >> name >> measured.seconds)) {
            return false;
        }
        std::string counter;
        double value = 0;
        while (fields >> counter >> value) {
            measured.counters[counter] = value;
        }
        if (name == "Demo_HeadlessRun") {
            runs[name + "_Soft"] = measured;
        } else if (name.ends_with("_Soft")) {
            runs[name] = measured;
        }
    }
    return !in.bad() && in.eof();
}

} // namespace
} // namespace calcscreen::bench

int main(int argc, char** argv)
{
    // Our options, taken out before Google Benchmark reads the rest.
    std::string ratiosFile;
    std::string figuresFile;
    std::string softFiguresFile;
    std::vector<char*> arguments;
    const struct {
        const char* option;
        std::string* value;
    } ours[] = {{"--ratios_out=", &ratiosFile},
                {"--figures_out=", &figuresFile},
                {"--soft_figures=", &softFiguresFile}};
    for (int i = 0; i < argc; ++i) {
        bool taken = false;
        for (const auto& [option, value] : ours) {
            if (std::strncmp(argv[i], option, std::strlen(option)) == 0) {
                *value = argv[i] + std::strlen(option);
                taken = true;
            }
        }
        if (!taken) {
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
    if (!figuresFile.empty() && !calcscreen::bench::WriteFigures(reporter.runs, figuresFile)) {
        std::fprintf(stderr, "cannot write the figures to %s\n", figuresFile.c_str());
        return 1;
    }
    if (!softFiguresFile.empty() && !calcscreen::bench::ReadSoftFigures(softFiguresFile, reporter.runs)) {
        std::fprintf(stderr, "cannot read the software type's figures from %s\n", softFiguresFile.c_str());
        return 1;
    }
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
