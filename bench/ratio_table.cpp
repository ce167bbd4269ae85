// Ratios of each figure to its reference, with the targets they are held to.
#include "ratio_table.hpp"

#include <cstdio>
#include <optional>
#include <string>
#include <utility>

namespace calcscreen::bench {
namespace {

// Sets benchmark figures beside their references in a fixed-width text table and marks those that
// have a target or limit as met or missed. RatioTable looks figures up through Find, and an absent
// one travels as an empty optional into Table::Ratio, which turns it into a "not measured" row, so
// a partial session still gives a table. Rows are appended to one string, so the order of the
// statements in RatioTable is the order of the table. Times stay in seconds until Duration prints
// them, and a missed target shows only as a word in the text.
constexpr double FrameSeconds = 1.0 / 60;

// Without a counter name the result is the run's time; with one it is that counter's value, in
// whatever unit the benchmark reported. An unknown run and an unknown counter both give nullopt,
// so a benchmark renamed without changing its name here reads as "not measured".
std::optional<double> Find(const Measurements& runs, const std::string& name, const std::string& counter = "")
{
    const auto found = runs.find(name);
    if (found == runs.end()) {
        return std::nullopt;
    }
    if (counter.empty()) {
        return found->second.seconds;
    }
    const auto value = found->second.counters.find(counter);
    if (value == found->second.counters.end()) {
        return std::nullopt;
    }
    return value->second;
}

// The format must hold exactly one conversion for a double. Text beyond 63 characters is cut off.
std::string Format(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Seconds in the unit that suits them.
std::string Duration(double seconds)
{
    // The unit is chosen before rounding, so 999.999e-9 prints as 1000.00 ns. There is no unit
    // above milliseconds: 1.5 s prints as 1500.00 ms.
    if (seconds < 1e-6) {
        return Format("%.2f ns", seconds * 1e9);
    }
    if (seconds < 1e-3) {
        return Format("%.2f us", seconds * 1e6);
    }
    return Format("%.2f ms", seconds * 1e3);
}

struct Table {
    std::string text;

    void Row(const std::string& figure, const std::string& measured, const std::string& reference,
             const std::string& ratio, const std::string& goal)
    {
        char line[256];
        // The widths are minimums, so a longer figure name pushes the rest of its row to the
        // right. A row has to fit in 255 characters with its newline, since snprintf cuts from the
        // end and the newline would go first.
        std::snprintf(line, sizeof line, "%-34s %12s %12s %9s  %s\n", figure.c_str(), measured.c_str(),
                      reference.c_str(), ratio.c_str(), goal.c_str());
        text += line;
    }

    // A figure over its reference; with a target, whether the ratio keeps to it.
    void Ratio(const std::string& figure, std::optional<double> measured, std::optional<double> reference,
               std::optional<double> target, const std::string& extra = "")
    {
        // One missing side empties the whole row, even when the other was measured. The test on
        // the reference also keeps a zero out of the division below.
        if (!measured || !reference || *reference <= 0) {
            Row(figure, "-", "-", "-", "not measured");
            return;
        }
        const double ratio = *measured / *reference;
        std::string goal = extra;
        if (target) {
            // The verdict uses the unrounded ratio: against a target of 2, a ratio of 2.004 prints
            // as 2.00x and is still MISSED.
            goal = Format("<= %gx: ", *target) + (ratio <= *target ? "met" : "MISSED") +
                   (extra.empty() ? "" : "; " + extra);
        }
        Row(figure, Duration(*measured), Duration(*reference), Format("%.2fx", ratio), goal);
    }

    // An operation beside its memset/memmove, and its share of a 60 Hz frame.
    void Operation(const Measurements& runs, const std::string& figure, const std::string& name,
                   const std::string& reference)
    {
        const auto measured = Find(runs, name);
        // The share needs a measured time: 0.0001 s gives 0.600%. The empty text used otherwise is
        // never printed, because Ratio writes its own row then.
        Ratio(figure, measured, Find(runs, reference), std::nullopt,
              measured ? Format("%.3f%% of a 60 Hz frame", *measured / FrameSeconds * 100) : "");
    }
};

// Whether a time keeps under its limit, for the target column.
std::string Within(std::optional<double> seconds, double limit, const char* shown)
{
    // The caller's Ratio looks up the same figure and prints "not measured", so this empty text
    // does not reach the table.
    if (!seconds) {
        return "";
    }
    // The limit in seconds and its shown text are separate arguments and must be changed together.
    return std::string("<= ") + shown + ": " + (*seconds <= limit ? "met" : "MISSED") +
           "; beside 1000 PutTextChar";
}

} // namespace

std::string RatioTable(const Measurements& runs)
{
    Table table;
    table.Row("figure", "measured", "reference", "ratio", "target");
    table.Ratio("refresh, demo screen", Find(runs, "Refresh_DemoScreen"), Find(runs, "Refresh_Memcpy"), 2.0,
                "memcpy of 256 000 bytes");
    table.Ratio("refresh, random bytes", Find(runs, "Refresh_RandomBytes"), Find(runs, "Refresh_Memcpy"),
                std::nullopt, "worst case, no target");
    // Each conversion path on its own, as the processor ran them.
    for (const auto& [kind, figure] : {std::pair{"Refresh_DemoScreen_", "refresh, demo screen"},
                                       std::pair{"Refresh_RandomBytes_", "refresh, random bytes"}}) {
        // The trailing underscore keeps the plain Refresh_DemoScreen run out of its own list of
        // paths.
        const std::string prefix = kind;
        // The map is sorted by name, so the runs sharing a prefix lie together from lower_bound
        // on. With no such runs the loop adds no row at all.
        for (auto run = runs.lower_bound(prefix); run != runs.end() && run->first.starts_with(prefix);
             ++run) {
            // The name after the prefix becomes the label: Refresh_DemoScreen_avx2 gives "refresh,
            // demo screen, avx2 path".
            table.Ratio(std::string(figure) + ", " + run->first.substr(prefix.size()) + " path",
                        run->second.seconds, Find(runs, "Refresh_Memcpy"), std::nullopt, "beside memcpy");
        }
    }
    // The per_pixel counter holds seconds, so Ratio can print it as a duration.
    table.Ratio("DrawLine per pixel, frame lines", Find(runs, "Line_Frame_DrawLine", "per_pixel"),
                Find(runs, "Line_Frame_Integer", "per_pixel"), 4.0);
    table.Ratio("DrawLine per pixel, diagonals", Find(runs, "Line_Diagonals_DrawLine", "per_pixel"),
                Find(runs, "Line_Diagonals_Integer", "per_pixel"), 4.0);
    table.Ratio("exact walk per pixel, frame lines", Find(runs, "Line_Frame_ExactWalk", "per_pixel"),
                Find(runs, "Line_Frame_Integer", "per_pixel"), std::nullopt, "off-screen lines only");
    table.Ratio("exact walk per pixel, diagonals", Find(runs, "Line_Diagonals_ExactWalk", "per_pixel"),
                Find(runs, "Line_Diagonals_Integer", "per_pixel"), std::nullopt, "off-screen lines only");
    table.Operation(runs, "PlotPoint+ConnectPlots, 32 points", "Op_Curve_Library", "Op_Curve_Memset");
    table.Operation(runs, "ClearGraph, axes and full grid", "Op_ClearGraphFullGrid_Library",
                    "Op_ClearGraphFullGrid_Memset");
    if (const auto redraw = Find(runs, "Calcplot_KeyAndRedraw")) {
        // The verdict here is on the time itself, 1e-4 s being 0.1 ms; the ratio has no target.
        table.Ratio("calcplot key and redraw, 4 functions", redraw,
                    Find(runs, "Op_ClearGraphFullGrid_Library"), std::nullopt,
                    std::string("beside ClearGraph above; <= 0.1 ms (well under 1 ms): ") +
                        (*redraw < 1e-4 ? "met" : "MISSED"));
        // The same key where the scales are 65 536 times finer than in the standard window.
        if (const auto zoomed = Find(runs, "Calcplot_KeyZoomedOut/Out16")) {
            // Without this run the row is left out, with no placeholder, and it is not looked for
            // when the redraw above is missing.
            table.Ratio("calcplot key, zoomed out 2^16", zoomed, Find(runs, "Calcplot_KeyZoomedOut/Standard"),
                        std::nullopt,
                        std::string("beside the standard window; <= 0.1 ms: ") +
                            (*zoomed < 1e-4 ? "met" : "MISSED"));
        }
    } else {
        table.Row("calcplot key and redraw, 4 functions", "-", "-", "-", "not measured (no calcplot)");
    }
    table.Operation(runs, "PutTextChar x 1000, scrolling", "Op_PutText1000_Library", "Op_PutText1000_Memset");
    table.Operation(runs, "ScrollText", "Op_ScrollText_Library", "Op_ScrollText_Memmove");
    table.Operation(runs, "DrawGraphChar, 256-glyph sheet", "Op_GlyphSheet_Library", "Op_GlyphSheet_Memset");
    table.Ratio("headless demo run (process)", Find(runs, "Demo_HeadlessRun"),
                Find(runs, "Demo_StartAndExit"), 3.0, "beside start and exit");
    // The ratio only gives scale; Within judges the absolute time, which is why the figure is
    // looked up twice.
    table.Ratio("recording, one text character", Find(runs, "Gif_TextCharacterFrame"),
                Find(runs, "Op_PutText1000_Library"), std::nullopt,
                Within(Find(runs, "Gif_TextCharacterFrame"), 50e-6, "50 us"));
    table.Ratio("recording, every dot changed", Find(runs, "Gif_WholeScreenFrame"),
                Find(runs, "Op_PutText1000_Library"), std::nullopt,
                Within(Find(runs, "Gif_WholeScreenFrame"), 2e-3, "2 ms"));
    table.Ratio("recording, first frame", Find(runs, "Gif_FirstFrame"), Find(runs, "Op_PutText1000_Library"),
                std::nullopt, Within(Find(runs, "Gif_FirstFrame"), 2e-3, "2 ms"));
    table.Ratio("headless demo run, --record", Find(runs, "Demo_HeadlessRunRecorded"),
                Find(runs, "Demo_HeadlessRun"), 1.5, "beside the run without it");
    const auto gif = Find(runs, "Demo_RecordingSize", "gif_bytes");
    const auto png = Find(runs, "Demo_RecordingSize", "png_bytes");
    // These are bytes, so the row is built here: Ratio would print them as times. Sizes of 30000
    // and 40000 give 0.75x and met, while equal sizes count as missed.
    if (gif && png && *png > 0) {
        table.Row("screendemo recording, bytes", Format("%.0f", *gif), Format("%.0f", *png),
                  Format("%.2fx", *gif / *png),
                  std::string("< 1x the PNG snapshots: ") + (*gif < *png ? "met" : "MISSED"));
    } else {
        table.Row("screendemo recording, bytes", "-", "-", "-", "not measured");
    }
    // The software extended type beside the x87's long double, on the operations whose dots depend on it.
    const char* const extendedFigures[][2] = {
        {"PlotPoint+ConnectPlots, soft", "Extended_Curve"},
        {"ClearGraph axes and grid, soft", "Extended_ClearGraphAxesGrid"},
        {"demo screen drawn, soft", "Extended_DemoScreen"}};
    // Each name stands for a pair of runs: Extended_Curve is looked up as Extended_Curve_Soft and
    // Extended_Curve_Native.
    for (const auto& [figure, name] : extendedFigures) {
        table.Ratio(figure, Find(runs, std::string(name) + "_Soft"),
                    Find(runs, std::string(name) + "_Native"), 3.0, "beside the native type");
    }
    table.Ratio("exact walk per pixel, soft", Find(runs, "Extended_ExactWalk_Soft", "per_pixel"),
                Find(runs, "Extended_ExactWalk_Native", "per_pixel"), 3.0, "beside the native type");
    table.Ratio("plot mapping per point, soft", Find(runs, "Extended_PlotMapping_Soft", "per_point"),
                Find(runs, "Extended_PlotMapping_Native", "per_point"), std::nullopt,
                "beside the native type");
    table.Ratio("headless demo run, soft", Find(runs, "Demo_HeadlessRun_Soft"),
                Find(runs, "Demo_HeadlessRun"), 3.0, "beside the native type");
    if (const auto share = Find(runs, "Demo_WindowIdle", "cpu_share")) {
        // The share is a fraction of one core, so 0.004 prints as 0.400% and keeps to the limit of
        // 0.01.
        table.Row("window waiting for a key, 5 s", Format("%.3f%%", *share * 100), "one core", "-",
                  std::string("<= 1%: ") + (*share <= 0.01 ? "met" : "MISSED"));
    } else {
        table.Row("window waiting for a key, 5 s", "-", "-", "-", "not measured (needs a display)");
    }
    return table.text;
}

} // namespace calcscreen::bench
