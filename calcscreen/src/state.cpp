// The library's state object, and the public names of calcscreen.hpp that programs reach parts of it by.
#include "state.hpp"

namespace calcscreen {

// constinit: the object and every name bound to its members are initialised at compile time, so they hold
// their start values even for code that runs while a program's static objects are being initialised.
constinit LibraryState State{};

constinit std::uint8_t& PenColour = State.settings.penColour;
constinit bool& AxesOn = State.settings.axesOn;
constinit bool& GridOn = State.settings.gridOn;
constinit std::uint8_t& BackgroundPicture = State.settings.backgroundPicture;
constinit std::array<const Picture*, 6>& Pictures = State.settings.pictures;

constinit const ViewWindowRecord& ViewWindow = State.graph.window;
constinit const std::uint16_t& PlotColumn = State.graph.plot.column;
constinit const std::uint16_t& PlotRow = State.graph.plot.row;
constinit const std::uint16_t& PrevPlotColumn = State.graph.plot.prevColumn;
constinit const std::uint16_t& PrevPlotRow = State.graph.plot.prevRow;
constinit const std::uint16_t& TextCursorX = State.text.cursorX;
constinit const std::uint16_t& TextCursorY = State.text.cursorY;

} // namespace calcscreen
