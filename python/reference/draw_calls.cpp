// Carries out a script of library calls read from standard input, one call a line as its Python name and
// arguments ("plot_point 0x1.8p+1 -0.5"; reals in any form strtod reads, hex floats for exact values).
// After each call it prints what the call returned ("= VALUE"), then CRC-32s of the screen memory and the
// palette and the state a program can read ("~ ..."); at the end the screen memory and palette in hex. The
// Python tests run the same script through the package and compare the outputs.
//
// Usage: draw_calls < SCRIPT
#include <calcscreen/calcscreen.hpp>
#include <calcscreen/display.hpp>

#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace calcscreen;

// Runs a script against the library: main splits each line into words, finds the first in
// Operations, and the function there takes its arguments from the Call one after another. Drawing
// state stays in the library between lines, so each step's output depends on the calls before it.
// PrintStep follows every call that succeeds; the first failure ends the run with code 2 and
// without the final dump. The Pictures table holds pointers, so PictureStore keeps the bytes they
// point to alive for the whole run.
std::array<Picture, 6> PictureStore{};

// One script line. words[0] is the operation's name, so reading starts at index 1, and every
// reader below uses up one word; words left over are ignored.
struct Call {
    std::vector<std::string> words;
    std::size_t next = 1;

    const std::string& Word()
    {
        if (next >= words.size()) {
            throw std::runtime_error("missing argument");
        }
        return words[next++];
    }
    // Text that is not a number reads as 0 here without an error, whereas Whole throws on it.
    double Real() { return std::strtod(Word().c_str(), nullptr); }
    long long Whole() { return std::stoll(Word()); }
    // Keeps only the low eight bits: 256 becomes 0 and -1 becomes 255. Word16 does the same with
    // sixteen bits.
    std::uint8_t Byte() { return static_cast<std::uint8_t>(Whole()); }
    std::uint16_t Word16() { return static_cast<std::uint16_t>(Whole()); }
    // Takes the picture as one word of 16384 hex digits, two for each byte; the length is checked
    // first so that every substr below finds its two digits.
    Picture Bytes()
    {
        const std::string& hex = Word();
        if (hex.size() != 2 * sizeof(Picture)) {
            throw std::runtime_error("a picture is 8192 bytes in hex");
        }
        Picture picture{};
        for (std::size_t i = 0; i < picture.size(); ++i) {
            picture[i] = static_cast<std::uint8_t>(std::stoul(hex.substr(2 * i, 2), nullptr, 16));
        }
        return picture;
    }
};

void PrintReal(double value) { std::printf("= %a\n", value); }

// Reads the name and then the value, whose form depends on the name. The switches take any whole
// number, with 0 as off.
void SetSetting(Call& call)
{
    const std::string name = call.Word();
    if (name == "pen_colour") {
        PenColour = call.Byte();
    } else if (name == "axes_on") {
        AxesOn = call.Whole() != 0;
    } else if (name == "grid_on") {
        GridOn = call.Whole() != 0;
    } else if (name == "background_picture") {
        BackgroundPicture = call.Byte();
    } else {
        throw std::runtime_error("no setting " + name);
    }
}

// Slots count from 1 in the script. Slot 0 wraps to a huge index, which at() rejects with an
// exception. With the slot alone ("picture 3") the entry is cleared; with hex after it, the
// picture is set.
void SetPicture(Call& call)
{
    const auto slot = static_cast<std::size_t>(call.Whole() - 1);
    if (call.words.size() == 2) {
        Pictures.at(slot) = nullptr;
    } else {
        // The bytes are stored before the pointer is set, so a bad slot or bad hex throws with the
        // table entry unchanged.
        PictureStore.at(slot) = call.Bytes();
        Pictures.at(slot) = &PictureStore.at(slot);
    }
}

// C++ leaves the order in which a call's arguments are evaluated open, and each read moves on to
// the next word. So the functions read into locals first, and at most the last word is read inside
// the library call itself.
const std::map<std::string, std::function<void(Call&)>> Operations = {
    {"init_calc_screen", [](Call&) { InitCalcScreen(); }},
    {"set_video_mode", [](Call&) { SetVideoMode(); }},
    {"set_palette_entry",
     [](Call& c) {
         const std::uint8_t index = c.Byte(), red = c.Byte(), green = c.Byte(), blue = c.Byte();
         SetPaletteEntry(index, red, green, blue);
     }},
    {"or_pixel",
     [](Call& c) {
         const std::uint16_t x = c.Word16(), y = c.Word16();
         OrPixel(x, y, c.Byte());
     }},
    {"clear_lower_left_pane", [](Call&) { ClearLowerLeftPane(); }},
    {"clear_lower_right_pane", [](Call&) { ClearLowerRightPane(); }},
    {"draw_line",
     [](Call& c) {
         const std::uint16_t x1 = c.Word16(), y1 = c.Word16(), x2 = c.Word16(), y2 = c.Word16();
         DrawLine(x1, y1, x2, y2, c.Byte());
     }},
    {"init_screen", [](Call&) { InitScreen(); }},
    {"set_view_window",
     [](Call& c) {
         std::array<double, 9> v{};
         for (std::size_t i = 0; i < v.size(); ++i) {
             // Values missing at the end become 0: with six numbers given, v[6] to v[8] are 0. The
             // subtraction cannot wrap, because the operation's name is always there.
             v[i] = i < c.words.size() - 1 ? c.Real() : 0.0;
         }
         SetViewWindow(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
     }},
    {"column_to_x", [](Call& c) { PrintReal(ColumnToX(c.Byte())); }},
    {"row_to_y", [](Call& c) { PrintReal(RowToY(c.Byte())); }},
    {"clear_graph", [](Call&) { ClearGraph(); }},
    {"overlay_picture", [](Call& c) { OverlayPicture(c.Bytes()); }},
    {"or_graph_dot",
     [](Call& c) {
         const auto column = static_cast<std::int16_t>(c.Whole());
         OrGraphDot(column, static_cast<std::int16_t>(c.Whole()));
     }},
    {"horizontal_at", [](Call& c) { HorizontalAt(c.Real()); }},
    {"vertical_at", [](Call& c) { VerticalAt(c.Real()); }},
    {"plot_point",
     [](Call& c) {
         const double x = c.Real();
         PlotPoint(x, c.Real());
     }},
    {"connect_plots", [](Call&) { ConnectPlots(); }},
    {"draw_graph_char",
     [](Call& c) {
         // Not const, because DrawGraphChar moves it past the character; the line printed below
         // shows the new value.
         std::uint16_t x = c.Word16();
         const std::uint16_t y = c.Word16();
         DrawGraphChar(x, y, c.Byte());
         std::printf("= %u\n", static_cast<unsigned>(x));
     }},
    {"clear_text_pane", [](Call&) { ClearTextPane(); }},
    {"put_text_char", [](Call& c) { PutTextChar(c.Byte()); }},
    {"text_new_line", [](Call&) { TextNewLine(); }},
    {"scroll_text", [](Call&) { ScrollText(); }},
    {"palette_entry",
     [](Call& c) {
         const PaletteColour colour = PaletteEntry(c.Byte());
         std::printf("= %u %u %u\n", colour.red, colour.green, colour.blue);
     }},
    {"save_screenshot", [](Call& c) { SaveScreenshot(c.Word()); }},
    {"set", SetSetting},
    {"picture", SetPicture},
};

// Lays the palette out as red, green, blue for each entry in turn, so entry 2 fills bytes 6 to 8.
std::array<std::uint8_t, 768> PaletteBytes()
{
    std::array<std::uint8_t, 768> bytes{};
    for (std::size_t i = 0; i < 256; ++i) {
        const PaletteColour colour = PaletteEntry(static_cast<std::uint8_t>(i));
        bytes[3 * i] = colour.red;
        bytes[3 * i + 1] = colour.green;
        bytes[3 * i + 2] = colour.blue;
    }
    return bytes;
}

// After each call: CRC-32s of the screen memory and the palette, and the readable state.
void PrintStep()
{
    const auto screen = ScreenMemory();
    const auto palette = PaletteBytes();
    const ViewWindowRecord& w = ViewWindow;
    // %a writes the reals exactly, so two outputs match as text only when the values match to the
    // last bit. The order of the fields is part of the compared format.
    std::printf("~ %08lx %08lx %a %a %a %a %a %a %a %a %a %a %a %u %u %u %u %u %u %u %d %d %u\n",
                crc32(0, screen.data(), static_cast<uInt>(screen.size())),
                crc32(0, palette.data(), static_cast<uInt>(palette.size())), w.Xmin, w.Xdot, w.Xscl, w.Ymin,
                w.Ydot, w.Yscl, w.Xmax, w.Ymax, w.TThetaMin, w.TThetaMax, w.TThetaPitch, PlotColumn, PlotRow,
                PrevPlotColumn, PrevPlotRow, TextCursorX, TextCursorY, PenColour, AxesOn ? 1 : 0,
                GridOn ? 1 : 0, BackgroundPicture);
}

// At the end: the screen memory and the palette whole.
void PrintScreen()
{
    std::printf("screen ");
    for (const std::uint8_t byte : ScreenMemory()) {
        std::printf("%02x", byte);
    }
    std::printf("\npalette ");
    for (const std::uint8_t byte : PaletteBytes()) {
        std::printf("%02x", byte);
    }
    std::printf("\n");
}

} // namespace

int main()
{
    std::string line;
    int number = 0;
    while (std::getline(std::cin, line)) {
        // Blank lines count too, so the number in an error message is the line's place in the
        // script.
        ++number;
        Call call;
        std::istringstream words(line);
        for (std::string word; words >> word;) {
            call.words.push_back(word);
        }
        if (call.words.empty()) {
            continue;
        }
        const auto operation = Operations.find(call.words[0]);
        try {
            if (operation == Operations.end()) {
                throw std::runtime_error("no operation " + call.words[0]);
            }
            operation->second(call);
            PrintStep();
        } catch (const std::exception& error) {
            // Results already printed stay on standard output; only the message goes to standard
            // error.
            std::fprintf(stderr, "draw_calls: line %d (%s): %s\n", number, line.c_str(), error.what());
            return 2;
        }
    }
    PrintScreen();
    return 0;
}
