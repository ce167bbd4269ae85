// calcscreen: a graphic calculator's 128 x 64 dot-matrix screens drawn into a 320 x 200, 256-colour surface.
//
// Call InitCalcScreen() first. All drawing goes into the screen memory of <calcscreen/display.hpp>.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

namespace calcscreen {

inline constexpr std::uint8_t PaneBackground = 0x80;
// settings that programs assign and read
extern std::uint8_t& PenColour;                 // initial 4
extern bool& AxesOn;                            // initial true
extern bool& GridOn;                            // initial false
extern std::uint8_t& BackgroundPicture;         // initial 0 = none
using Picture = std::array<std::uint8_t, 8192>; // 64 rows of 128 bytes, top row first
extern std::array<const Picture*, 6>& Pictures; // entry n (1..6) is Pictures[n - 1]; all null at start

// state that programs read and never assign
struct ViewWindowRecord {
    double Xmin, Xdot, Xscl, Ymin, Ydot, Yscl, Xmax, Ymax, TThetaMin, TThetaMax, TThetaPitch;
};
extern const ViewWindowRecord& ViewWindow;
extern const std::uint16_t& PlotColumn;
extern const std::uint16_t& PlotRow;
extern const std::uint16_t& PrevPlotColumn;
extern const std::uint16_t& PrevPlotRow;
extern const std::uint16_t& TextCursorX;
extern const std::uint16_t& TextCursorY;

void InitCalcScreen(); // fonts from the running program's directory
void InitCalcScreen(const std::filesystem::path& fontDirectory);
// Why InitCalcScreen(fontDirectory) would end the program: the one line it would print ("File not found:
// textfont.fnt", "Fontfile too short: matrix.fnt"), or an empty text when all three fonts load. Reads the
// files and changes nothing, for a program that reports the problem in its own way.
std::string FontsProblem(const std::filesystem::path& fontDirectory);

void SetVideoMode();
void SetPaletteEntry(std::uint8_t index, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
void OrPixel(std::uint16_t x, std::uint16_t y, std::uint8_t value);
void ClearLowerLeftPane();
void ClearLowerRightPane();
void DrawLine(std::uint16_t x1, std::uint16_t y1, std::uint16_t x2, std::uint16_t y2, std::uint8_t colour);
void InitScreen();

void SetViewWindow(double Xmin, double Xmax, double Xscl, double Ymin, double Ymax, double Yscl,
                   double TThetaMin, double TThetaMax, double TThetaPitch);
double ColumnToX(std::uint8_t column);
double RowToY(std::uint8_t row);
void ClearGraph();
void OverlayPicture(const Picture& picture);
void OrGraphDot(std::int16_t column, std::int16_t row);
void HorizontalAt(double y);
void VerticalAt(double x);
void PlotPoint(double x, double y);
void ConnectPlots();
void DrawGraphChar(std::uint16_t& x, std::uint16_t y, std::uint8_t code);

void ClearTextPane();
void PutTextChar(std::uint8_t code);
void TextNewLine();
void ScrollText();

} // namespace calcscreen
