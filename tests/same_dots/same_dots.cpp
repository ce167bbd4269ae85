// One long seeded sequence of public calls, ordinary and hostile, printing after each call a hash of the
// screen memory, the palette and the state a program can read. Every build runs the same sequence, and
// scripts/cross-test.sh compares the lines: the same calls must give the same dots everywhere.
//
// Usage: same_dots [STEPS [SEED [show]]]   (defaults 4000 and 1; "show" adds the view window's values and
// the plot position after each call, to find what differs)
#include <calcscreen/calcscreen.hpp>
#include <calcscreen/display.hpp>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

using namespace calcscreen;

// splitmix64: the same numbers on every platform, unlike the standard distributions. Every draw is a
// statement of its own: the order in which a call's arguments are worked out differs between compilers.
struct Random {
    std::uint64_t state;
    std::uint64_t Next()
    {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    unsigned Below(unsigned n) { return static_cast<unsigned>(Next() % n); }
    // Uniform in [0, 1), from 53 random bits: exact in every build.
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1p-53; }
    double Between(double low, double high) { return low + (high - low) * Unit(); }
    // m * 2^e with m in [1, 2) and e a whole number in [low, high]: exact, unlike exp2, whose last bit
    // differs between the maths libraries of the platforms compared.
    double PowerOfTwo(int low, int high)
    {
        const double mantissa = 1.0 + Unit();
        return std::ldexp(mantissa, low + static_cast<int>(Below(static_cast<unsigned>(high - low + 1))));
    }
    // Any finite double, sign and exponent uniform.
    double AnyFinite()
    {
        double value;
        do {
            value = std::bit_cast<double>(Next());
        } while (!std::isfinite(value));
        return value;
    }
};

// FNV-1a, 64 bits.
struct Hash {
    std::uint64_t value = 0xCBF29CE484222325ULL;
    void Byte(std::uint8_t byte) { value = (value ^ byte) * 0x100000001B3ULL; }
    void Bytes(const std::uint8_t* data, std::size_t size)
    {
        for (std::size_t i = 0; i < size; ++i) {
            Byte(data[i]);
        }
    }
    void Word(std::uint64_t word)
    {
        for (int i = 0; i < 8; ++i) {
            Byte(static_cast<std::uint8_t>(word >> (8 * i)));
        }
    }
    // Every NaN hashes alike: processors differ in the payload and sign of the NaNs they make.
    void Real(double v) { Word(std::isnan(v) ? 0x7FF8000000000000ULL : std::bit_cast<std::uint64_t>(v)); }
};

constexpr double Huge = std::numeric_limits<double>::max();
constexpr double Tiny = std::numeric_limits<double>::denorm_min();
constexpr double Inf = std::numeric_limits<double>::infinity();
const double NaN = std::numeric_limits<double>::quiet_NaN();

Picture Background{};

// A world value on an axis with minimum m and dot size d: mostly inside the window, often exactly on a
// half-dot or whole-dot boundary or one step from it, sometimes far outside or not finite.
double WorldValue(Random& random, double m, double d, int dots)
{
    const double k = static_cast<double>(static_cast<int>(random.Below(static_cast<unsigned>(dots + 6))) - 3);
    switch (random.Below(11)) {
    case 0:
    case 1:
        return m + (k + 0.5) * d; // a plot-mapping border
    case 9:
        // A half dot counted from zero: in the windows of "window-ties", v - m is an exact tie at 64 bits.
        return (k + 0.5) * d;
    case 2:
        return m + k * d + 0.5 * d * (random.Below(2) == 0 ? 1.0 : -1.0);
    case 3:
        return std::nextafter(m + (k + 0.5) * d, random.Below(2) == 0 ? Inf : -Inf);
    case 4:
        return m + k * d; // a dot centre
    case 5:
        return m + random.Between(-1e6, 1e6) * d; // a long way off the graph
    case 6: {
        const std::array<double, 9> special{0.0, -0.0, Huge, -Huge, Tiny, -Tiny, Inf, -Inf, NaN};
        return special[random.Below(special.size())];
    }
    case 7:
        return random.AnyFinite();
    default:
        return m + random.Between(-2.0, static_cast<double>(dots) + 2.0) * d;
    }
}

// A view window: ordinary, reaching the limits of double, tiny, on half-dot sizes, with fine tick spacings,
// empty, reversed or not finite.
void RandomWindow(Random& random, std::string& name)
{
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0, xscl = 0, yscl = 0;
    switch (random.Below(10)) {
    case 0:
    case 1:
        name = "window";
        xmin = random.Between(-100, 100);
        xmax = xmin + random.PowerOfTwo(-10, 9);
        ymin = random.Between(-100, 100);
        ymax = ymin + random.PowerOfTwo(-10, 9);
        xscl = (xmax - xmin) * random.Between(0, 0.5);
        yscl = (ymax - ymin) * random.Between(0, 0.5);
        break;
    case 2:
        name = "window-huge";
        xmin = -Huge * random.Unit();
        xmax = Huge * random.Unit();
        ymin = random.Below(2) == 0 ? -Huge : Huge * random.Between(0.5, 0.9);
        ymax = Huge;
        xscl = Huge * random.Unit() * 0.1;
        yscl = random.Below(2) == 0 ? Huge : 1e300;
        break;
    case 3:
        name = "window-tiny";
        xmin = Tiny * random.Below(100);
        xmax = xmin + Tiny * (1 + random.Below(1000));
        ymin = -1e-300 * random.Unit();
        ymax = 1e-300 * random.Unit();
        xscl = Tiny;
        yscl = 1e-305;
        break;
    case 4:
        name = "window-half-dots";
        // Dot sizes of whole and half units, so that values land on dot borders exactly.
        xmin = static_cast<double>(static_cast<int>(random.Below(200)) - 100) * 0.5;
        xmax = xmin + 126.0 * 0.5 * (1 + random.Below(4));
        ymin = static_cast<double>(static_cast<int>(random.Below(200)) - 100) * 0.5;
        ymax = ymin + 62.0 * 0.5 * (1 + random.Below(4));
        xscl = 0.5 * random.Below(8);
        yscl = 0.5 * random.Below(8);
        break;
    case 5:
        name = "window-fine-ticks";
        xmin = random.Between(-1e12, 1e12);
        xmax = xmin + random.Between(1, 1e6);
        ymin = -random.Between(1, 1e9);
        ymax = random.Between(1, 1e9);
        xscl = (xmax - xmin) * random.PowerOfTwo(-40, -8);
        yscl = (ymax - ymin) * random.PowerOfTwo(-40, -8);
        break;
    case 6:
        name = "window-far";
        xmin = random.PowerOfTwo(0, 999);
        xmax = std::nextafter(std::nextafter(xmin, Inf), Inf) + xmin * random.PowerOfTwo(-60, -21);
        ymin = -random.PowerOfTwo(0, 999);
        ymax = ymin * (1 - random.PowerOfTwo(-60, -2));
        xscl = (xmax - xmin) / 1000;
        yscl = std::fabs(ymax) * 1e-3;
        break;
    case 7: {
        name = "window-odd";
        const std::array<double, 10> special{0.0, -0.0, 1.0, -1.0, Huge, -Huge, Tiny, Inf, -Inf, NaN};
        xmin = special[random.Below(special.size())];
        xmax = special[random.Below(special.size())];
        ymin = special[random.Below(special.size())];
        ymax = special[random.Below(special.size())];
        xscl = special[random.Below(special.size())];
        yscl = special[random.Below(special.size())];
        break;
    }
    case 8: {
        // The minimum a power of two 63, 64 or 65 binary places below the values on the graph, and dot sizes
        // of powers of two: v - m needs 65 bits, and with a gap of 64 it is a tie that the rounding to even
        // decides, on a half-dot border.
        name = "window-ties";
        const int e = static_cast<int>(random.Below(1801)) - 900;
        const int gap = 63 + static_cast<int>(random.Below(3));
        const double sign = random.Below(4) == 0 ? -1.0 : 1.0;
        xmin = sign * std::ldexp(1.0, e - gap);
        xmax = std::ldexp(126.0, e - 6);
        ymin = sign * std::ldexp(1.0, e - gap);
        ymax = std::ldexp(62.0, e - 5);
        xscl = std::ldexp(static_cast<double>(random.Below(4)), e - 4);
        yscl = std::ldexp(static_cast<double>(random.Below(4)), e - 3);
        break;
    }
    default:
        name = "window-any";
        xmin = random.AnyFinite();
        xmax = random.AnyFinite();
        ymin = random.AnyFinite();
        ymax = random.AnyFinite();
        xscl = random.Below(2) == 0 ? 0.0 : random.AnyFinite();
        yscl = random.Below(2) == 0 ? 0.0 : random.AnyFinite();
        break;
    }
    const double thetaMax = random.Between(0, 360);
    const double thetaPitch = random.Between(0, 10);
    SetViewWindow(xmin, xmax, xscl, ymin, ymax, yscl, 0, thetaMax, thetaPitch);
}

// One public call, chosen at random; returns its name for the output.
std::string Step(Random& random, Hash& results)
{
    const ViewWindowRecord& w = ViewWindow;
    std::string name;
    switch (random.Below(20)) {
    case 0:
    case 1:
        RandomWindow(random, name);
        return name;
    case 2:
    case 3:
    case 4:
    case 5: {
        // A braced list is worked out from left to right.
        const std::array<double, 2> at{WorldValue(random, w.Xmin, w.Xdot, 127),
                                       WorldValue(random, w.Ymin, w.Ydot, 63)};
        PlotPoint(at[0], at[1]);
    }
        if (random.Below(4) != 0) {
            ConnectPlots();
            return "plot-connect";
        }
        return "plot";
    case 6:
        HorizontalAt(WorldValue(random, w.Ymin, w.Ydot, 63));
        return "horizontal";
    case 7:
        VerticalAt(WorldValue(random, w.Xmin, w.Xdot, 127));
        return "vertical";
    case 8:
        AxesOn = random.Below(3) != 0;
        GridOn = random.Below(2) != 0;
        BackgroundPicture = static_cast<std::uint8_t>(random.Below(3));
        ClearGraph();
        return "clear-graph";
    case 9:
        // Every column's and row's world value, as a program reads them.
        for (unsigned c = 0; c <= 255; c += 1 + random.Below(3)) {
            results.Real(ColumnToX(static_cast<std::uint8_t>(c)));
            results.Real(RowToY(static_cast<std::uint8_t>(c)));
        }
        return "column-row";
    case 10:
        PenColour = static_cast<std::uint8_t>(1U << random.Below(4));
        return "pen";
    case 11: {
        std::uint16_t x = static_cast<std::uint16_t>(random.Below(128));
        const auto y = static_cast<std::uint16_t>(random.Below(64));
        for (unsigned n = random.Below(12); n > 0; --n) {
            DrawGraphChar(x, y, static_cast<std::uint8_t>(random.Below(256)));
        }
        results.Word(x);
        return "graph-text";
    }
    case 12: {
        const std::array<unsigned, 2> at{1 + random.Below(127), 1 + random.Below(63)};
        OrGraphDot(static_cast<std::int16_t>(at[0]), static_cast<std::int16_t>(at[1]));
    }
        return "graph-dot";
    case 13:
        for (unsigned n = random.Below(40); n > 0; --n) {
            PutTextChar(static_cast<std::uint8_t>(random.Below(256)));
        }
        if (random.Below(3) == 0) {
            TextNewLine();
        }
        return "text";
    case 14:
        ScrollText();
        return "scroll";
    case 15: {
        const std::array<unsigned, 5> v{random.Below(320), random.Below(200), random.Below(320),
                                        random.Below(200), random.Below(256)};
        DrawLine(static_cast<std::uint16_t>(v[0]), static_cast<std::uint16_t>(v[1]),
                 static_cast<std::uint16_t>(v[2]), static_cast<std::uint16_t>(v[3]),
                 static_cast<std::uint8_t>(v[4]));
    }
        return "line";
    case 16: {
        const std::array<unsigned, 3> v{random.Below(330), random.Below(210), random.Below(256)};
        OrPixel(static_cast<std::uint16_t>(v[0]), static_cast<std::uint16_t>(v[1]),
                static_cast<std::uint8_t>(v[2]));
    }
        return "pixel";
    case 17: {
        const std::array<unsigned, 4> v{random.Below(256), random.Below(64), random.Below(64),
                                        random.Below(64)};
        SetPaletteEntry(static_cast<std::uint8_t>(v[0]), static_cast<std::uint8_t>(v[1]),
                        static_cast<std::uint8_t>(v[2]), static_cast<std::uint8_t>(v[3]));
    }
        return "palette";
    case 18:
        if (random.Below(2) == 0) {
            ClearLowerLeftPane();
            return "lower-left";
        }
        ClearLowerRightPane();
        return "lower-right";
    default:
        if (random.Below(8) == 0) {
            InitScreen();
            return "init-screen";
        }
        ClearTextPane();
        return "clear-text";
    }
}

std::uint64_t StateHash(const Hash& results)
{
    Hash hash = results;
    const auto screen = ScreenMemory();
    hash.Bytes(screen.data(), screen.size());
    for (unsigned i = 0; i < 256; ++i) {
        const PaletteColour colour = PaletteEntry(static_cast<std::uint8_t>(i));
        hash.Byte(colour.red);
        hash.Byte(colour.green);
        hash.Byte(colour.blue);
    }
    const ViewWindowRecord& w = ViewWindow;
    for (const double v : {w.Xmin, w.Xdot, w.Xscl, w.Ymin, w.Ydot, w.Yscl, w.Xmax, w.Ymax, w.TThetaMin,
                           w.TThetaMax, w.TThetaPitch}) {
        hash.Real(v);
    }
    for (const std::uint16_t v :
         {PlotColumn, PlotRow, PrevPlotColumn, PrevPlotRow, TextCursorX, TextCursorY}) {
        hash.Word(v);
    }
    hash.Byte(PenColour);
    hash.Byte(static_cast<std::uint8_t>(AxesOn));
    hash.Byte(static_cast<std::uint8_t>(GridOn));
    hash.Byte(BackgroundPicture);
    return hash.value;
}

unsigned long ArgumentOr(int argc, char** argv, int index, unsigned long fallback)
{
    if (argc <= index) {
        return fallback;
    }
    char* end = nullptr;
    const unsigned long value = std::strtoul(argv[index], &end, 10);
    if (end == argv[index] || *end != '\0') {
        std::fprintf(stderr, "same_dots: '%s' is no whole number\nusage: same_dots [STEPS [SEED]]\n",
                     argv[index]);
        std::exit(2);
    }
    return value;
}

} // namespace

int main(int argc, char** argv)
{
    const unsigned long steps = ArgumentOr(argc, argv, 1, 4000);
    Random random{ArgumentOr(argc, argv, 2, 1)};
    const bool show = argc > 3 && std::string(argv[3]) == "show";

    // Two background pictures of seeded noise, for ClearGraph to lay under the graph.
    static Picture second{};
    for (std::size_t i = 0; i < Background.size(); ++i) {
        Background[i] = static_cast<std::uint8_t>(random.Next() & 0x0F);
        second[i] = static_cast<std::uint8_t>(random.Below(7) == 0 ? 0x80 | 8 : 0);
    }
    Pictures[0] = &Background;
    Pictures[1] = &second;

    InitCalcScreen(); // the fonts beside the program
    InitScreen();
    std::printf("start %016llx\n", static_cast<unsigned long long>(StateHash(Hash{})));
    for (unsigned long i = 0; i < steps; ++i) {
        Hash results;
        const std::string name = Step(random, results);
        std::printf("%05lu %-18s %016llx\n", i, name.c_str(),
                    static_cast<unsigned long long>(StateHash(results)));
        if (show) {
            const ViewWindowRecord& w = ViewWindow;
            std::printf("      %a %a %a %a %a %a %a %a | %u %u %u %u\n", w.Xmin, w.Xdot, w.Xscl, w.Xmax,
                        w.Ymin, w.Ydot, w.Yscl, w.Ymax, PlotColumn, PlotRow, PrevPlotColumn, PrevPlotRow);
        }
    }
    return 0;
}
