// The interface harness's model of the screen: what the drawing operations must leave there, worked out
// from their definitions in extended precision, whatever way the library takes.
#pragma once

#include <calcscreen/calcscreen.hpp>
#include <calcscreen/display.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace calcscreen::fuzz {

using ScreenBytes = std::array<std::uint8_t, ScreenSize>;

// Screen rectangles, inclusive.
struct Rect {
    int left, top, right, bottom;
    bool Holds(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};
inline constexpr Rect GraphPaneArea{2, 2, 129, 65};
inline constexpr Rect TextPaneArea{132, 2, 259, 65};
inline constexpr Rect LowerLeftArea{2, 69, 129, 132};
inline constexpr Rect LowerRightArea{132, 69, 259, 132};
inline constexpr Rect FrameArea{0, 0, 261, 133};
inline constexpr std::uint8_t Blank = 0x80;

inline std::size_t At(int x, int y) { return static_cast<std::size_t>(y * ScreenWidth + x); }

inline void Fill(ScreenBytes& bytes, const Rect& area, std::uint8_t value)
{
    for (int y = area.top; y <= area.bottom; ++y) {
        std::memset(bytes.data() + At(area.left, y), value,
                    static_cast<std::size_t>(area.right - area.left + 1));
    }
}

inline bool Contains(std::uint8_t value, std::uint8_t bits) { return (value & bits) == bits; }

// Graph dot (column, row) is screen pixel (column + 2, 66 - row).
inline int DotX(int column) { return column + 2; }
inline int DotY(int row) { return 66 - row; }

// The picture a clear lays: none for a number outside 1..6 or an empty entry.
const Picture* SelectedPicture();

// What a clear may leave in the graph pane: the blank, the picture's bits, and colour 2 of axes, ticks and
// grid, which never reach pane column 0 or pane row 0.
bool ClearedGraphDot(int x, int y, std::uint8_t is, const Picture* picture);

// Fills expected's graph pane as ClearGraph draws it by the definitions: blank, picture, axes at 0 by the
// line mapping, ticks beside them and grid dots from the literal walks, all OR-ed in colour 2. False
// where the library may choose instead: a dot size of 0, infinite or NaN, or a walk that does not end.
bool ExpectedGraphPane(const Picture* picture, ScreenBytes& expected);

// A world value that no mapping can place on the axis with minimum m and dot size d.
bool Unplaceable(double v, double m, double d);

// Whether either coordinate of a point cannot be placed in the current view window.
bool Unmappable(double x, double y);

// The two mappings of a world value v onto a graph index, by their definitions in extended precision: the
// line mapping nearest((v - m) / d) + 1 (ties to even) and the plot mapping trunc((v - m) / d + 0.5) + 1;
// 0 when the index falls outside 1..last, and -1 where the library may choose (an infinite dot size).
int LineMapping(double v, double m, double d, int last);
int PlotMapping(double v, double m, double d, int last);

// A sampled line between two screen pixels, by its definition: samples i = 0..count, each x2 + (i * dx) /
// length (and the same for y) in extended precision, rounded to the nearest pixel, the colour OR-ed into
// those on the screen. It holds any faster way of walking the line, whatever the endpoints.
ScreenBytes ExpectedSampledLine(const ScreenBytes& before, int x1, int y1, int x2, int y2,
                                std::uint8_t colour);

} // namespace calcscreen::fuzz
