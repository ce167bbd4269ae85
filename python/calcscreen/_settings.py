"""The library's settings and readable state as attributes of the module: ``calcscreen.pen_colour = 2``
writes the library's setting, ``calcscreen.view_window`` reads its state."""

from __future__ import annotations

import types
from typing import NamedTuple

from . import _calcscreen as _core
from . import _display
from ._arguments import flag, index
from ._calcscreen import palette, screen
from ._pictures import Pictures, pictures, replace_pictures


class ViewWindow(NamedTuple):
    """The view window: world ranges, the size of a graph dot, tick spacings and the t range."""

    xmin: float
    xdot: float
    xscl: float
    ymin: float
    ydot: float
    yscl: float
    xmax: float
    ymax: float
    tmin: float
    tmax: float
    tpitch: float


_READ_ONLY = {
    "view_window": "set_view_window()",
    "plot_column": "plot_point()",
    "plot_row": "plot_point()",
    "prev_plot_column": "plot_point()",
    "prev_plot_row": "plot_point()",
    "text_cursor": "put_text_char()",
    "text_cursor_x": "put_text_char()",
    "text_cursor_y": "put_text_char()",
}


def _setting(name: str, check, doc: str) -> property:
    """A setting of the library, read and written in place; check turns a value into what it takes."""
    read, write = getattr(_core, f"_get_{name}"), getattr(_core, f"_set_{name}")
    return property(lambda self: read(), lambda self, value: write(check(value, name)), doc=doc)


def _state(name: str, doc: str) -> property:
    """State of the library that programs read."""
    read = getattr(_core, f"_{name}")
    return property(lambda self: read(), doc=doc)


class SettingsModule(types.ModuleType):
    """The module with the library's settings and state as attributes."""

    pen_colour = _setting(
        "pen_colour", index, "Colour bits of the graph and text drawing, 0..255 (initially 4)."
    )
    axes_on = _setting("axes_on", flag, "Whether clear_graph() draws the axes (initially True).")
    grid_on = _setting("grid_on", flag, "Whether clear_graph() draws the grid dots (initially False).")
    background_picture = _setting(
        "background_picture",
        index,
        "Number 1..6 of the picture that clear_graph() lays first; 0 (or above 6) for none.",
    )
    plot_column = _state("plot_column", "Graph column of the current plot position, 0 for none.")
    plot_row = _state("plot_row", "Graph row of the current plot position, 0 for none.")
    prev_plot_column = _state("prev_plot_column", "Graph column of the previous plot position, 0 for none.")
    prev_plot_row = _state("prev_plot_row", "Graph row of the previous plot position, 0 for none.")
    text_cursor_x = _state("text_cursor_x", "Screen x of the text cursor's cell.")
    text_cursor_y = _state("text_cursor_y", "Screen y of the text cursor's cell.")

    @property
    def pictures(self) -> Pictures:
        """The six pictures by number 1..6."""
        return pictures

    @pictures.setter
    def pictures(self, entries: object) -> None:
        replace_pictures(entries)

    @property
    def display_scale(self) -> int:
        """Pixels per screen pixel of the pictures that notebooks show, 1..16 (default 2)."""
        return _display.scale()

    @display_scale.setter
    def display_scale(self, value: int) -> None:
        _display.set_scale(value)

    @property
    def view_window(self) -> ViewWindow:
        """The view window (read-only: set_view_window() changes it)."""
        return ViewWindow(*_core._view_window())

    @property
    def text_cursor(self) -> tuple[int, int]:
        """(text_cursor_x, text_cursor_y)."""
        return (_core._text_cursor_x(), _core._text_cursor_y())

    def __setattr__(self, name: str, value: object) -> None:
        if name in _READ_ONLY:
            raise AttributeError(f"calcscreen.{name} is read-only: {_READ_ONLY[name]} changes it")
        # A mistyped setting (pen_color) would otherwise be a new attribute that nothing reads.
        if not name.startswith("_") and name not in self.__dict__ and not hasattr(type(self), name):
            raise AttributeError(f"calcscreen has no setting {name!r}")
        super().__setattr__(name, value)

    def _repr_png_(self) -> bytes:
        return _display.png(screen(), palette())
