"""A graphic calculator's two 128 x 64 dot-matrix screens drawn into a 320 x 200, 256-colour framebuffer.

The library's operations under snake-case names, its settings as attributes of this module
(``calcscreen.pen_colour = 2``), the screen memory as a NumPy array, and pictures for notebooks.
Call :func:`init_calc_screen` first, then :func:`init_screen`. The library's state is global: one screen
for the whole process.
"""

from __future__ import annotations

import collections.abc
import importlib.metadata as _metadata
import operator
import os
import sys
import types
from pathlib import Path
from typing import NamedTuple, Optional, Union

import numpy as np

from . import _calcscreen as _core

# The one version of the project, as the installed package's metadata gives it.
__version__ = _metadata.version("calcscreen")
from ._calcscreen import (
    SCREEN_HEIGHT,
    SCREEN_WIDTH,
    clear_graph,
    clear_lower_left_pane,
    clear_lower_right_pane,
    clear_text_pane,
    column_to_x,
    connect_plots,
    draw_graph_char,
    draw_line,
    horizontal_at,
    init_screen,
    or_graph_dot,
    or_pixel,
    palette,
    palette_entry,
    plot_point,
    put_text_char,
    row_to_y,
    save_screenshot,
    screen,
    scroll_text,
    set_palette_entry,
    set_video_mode,
    set_view_window,
    text_new_line,
    vertical_at,
)

__all__ = [
    "FONT_DIR",
    "PANE_BACKGROUND",
    "SCREEN_HEIGHT",
    "SCREEN_WIDTH",
    "Pictures",
    "Screen",
    "ViewWindow",
    "clear_graph",
    "clear_lower_left_pane",
    "clear_lower_right_pane",
    "clear_text_pane",
    "column_to_x",
    "connect_plots",
    "draw_graph_char",
    "draw_line",
    "horizontal_at",
    "init_calc_screen",
    "init_screen",
    "or_graph_dot",
    "or_pixel",
    "overlay_picture",
    "palette",
    "palette_entry",
    "plot_point",
    "put_text_char",
    "read_key",
    "read_line",
    "rgb",
    "run_headless",
    "RunEnded",
    "row_to_y",
    "save_screenshot",
    "screen",
    "scroll_text",
    "set_palette_entry",
    "set_video_mode",
    "set_view_window",
    "snapshot",
    "text_new_line",
    "vertical_at",
]

PANE_BACKGROUND = 0x80
FONT_DIR = Path(__file__).resolve().with_name("fonts")
_MAX_DISPLAY_SCALE = 16
_display_scale = 2


def init_calc_screen(font_dir: Union[str, os.PathLike, None] = None) -> None:
    """Start the library: the start-up view window, no plot position, and the three fonts of font_dir.

    Without font_dir the fonts packaged with this module are used. A missing font raises
    FileNotFoundError, a short one ValueError, each with the library's message.
    """
    _core._init_calc_screen(FONT_DIR if font_dir is None else font_dir)


def _byte_array(data: object, name: str, shape: tuple[int, ...], size_shown: str) -> np.ndarray:
    """data as a new C-ordered uint8 array of the shape; integers outside 0..255 raise instead of wrapping."""
    # bytes-like objects are raw bytes; anything else goes through NumPy.
    if isinstance(data, (bytes, bytearray)):
        array = np.frombuffer(data, dtype=np.uint8)
    else:
        array = np.asarray(data)
    if array.dtype == np.bool_ or not np.issubdtype(array.dtype, np.integer):
        raise TypeError(f"{name} must hold integers 0..255, not {array.dtype}")
    if array.ndim == 1 and array.size == int(np.prod(shape)):
        array = array.reshape(shape)
    if array.shape != shape:
        raise ValueError(f"{name} must be {size_shown}, not of shape {array.shape}")
    if array.size and (int(array.min()) < 0 or int(array.max()) > 255):
        raise ValueError(f"{name} values must be in 0..255, got {int(array.min())}..{int(array.max())}")
    return np.array(array, dtype=np.uint8, order="C")


def _picture_array(data: object, name: str) -> np.ndarray:
    return _byte_array(data, name, (64, 128), "64 x 128 (rows top first) or 8192 bytes")


def overlay_picture(picture: object) -> None:
    """OR a picture into the graph pane: 64 x 128 values 0..255, rows top first (or 8192 bytes)."""
    _core._overlay_picture(_picture_array(picture, "picture"))


def rgb() -> np.ndarray:
    """A copy of the screen in colour through the palette: 200 x 320 x 3 uint8, components 0..255."""
    return _core._rgb(screen(), palette())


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


class Screen:
    """A copy of the screen and the palette at one moment; notebooks show it at ``display_scale``."""

    __slots__ = ("pixels", "palette")

    def __init__(self, pixels: object, palette: object) -> None:
        self.pixels = _byte_array(pixels, "pixels", (SCREEN_HEIGHT, SCREEN_WIDTH), "200 x 320")
        self.palette = _byte_array(palette, "palette", (256, 3), "256 x 3")
        self.pixels.flags.writeable = False
        self.palette.flags.writeable = False

    def rgb(self) -> np.ndarray:
        """The pixels in colour: 200 x 320 x 3 uint8, components 0..255."""
        return _core._rgb(self.pixels, self.palette)

    def png(self, scale: int = 1) -> bytes:
        """PNG bytes of the picture, each pixel scale x scale (1..16)."""
        return _core._png(self.pixels, self.palette, scale)

    def _repr_png_(self) -> bytes:
        return self.png(_display_scale)

    def __eq__(self, other: object) -> bool:
        if not isinstance(other, Screen):
            return NotImplemented
        return bool(np.array_equal(self.pixels, other.pixels) and np.array_equal(self.palette, other.palette))

    __hash__ = None  # type: ignore[assignment]

    def __repr__(self) -> str:
        return "<calcscreen.Screen 320 x 200>"


class RunEnded(BaseException):
    """The end of a run of the console: the end of its keys, or a failure (a picture that could not be
    written, a start-up that could not be made). exit_code is what the run would have ended a program with.

    A BaseException, as SystemExit is, so that a program's own ``except Exception`` does not catch it.
    """

    @property
    def exit_code(self) -> int:
        return int(self.args[0]) if self.args else 0

    def __str__(self) -> str:
        reason = self.args[1] if len(self.args) > 1 else ""
        return reason or f"the run ended with exit code {self.exit_code}"


_core._set_run_ended(RunEnded)
_running = False  # inside run_headless


def _require_run(what: str) -> None:
    if not _running:
        raise RuntimeError(f"{what}() reads the keys of a run: call it inside a program given to run_headless")


def read_key() -> int:
    """Wait for the next key of the run and return its code; a key without a character gives 0, then its
    scan code on the next read. Only inside run_headless; the end of the keys ends the run."""
    _require_run("read_key")
    return _core.read_key()


def read_line() -> str:
    """Wait for the keys of a line up to Enter (Backspace takes one back; keys without a character are
    left out) and return it, its characters the key codes 0..255. Only inside run_headless."""
    _require_run("read_line")
    return _core._read_line().decode("latin-1")


_OptionalPath = Union[str, os.PathLike, None]


def run_headless(
    program,
    keys: Union[bytes, str] = b"",
    snapshots: _OptionalPath = None,
    record: _OptionalPath = None,
    screenshot: _OptionalPath = None,
    frame_delay: int = 500,
    aspect: bool = False,
) -> int:
    """Run program() as a program of the console, headless: read_key() and read_line() inside it take the
    keys from the bytes of keys (one key a byte, a line feed counting as Enter; a str is taken as Latin-1),
    and their end ends the run. Returns the run's exit code: 0 when program returned or the keys ran out.

    snapshots names a folder for 000.png, 001.png, ... saved before each read, record an animated GIF of
    the run (a frame at each read, each shown frame_delay ms), screenshot a PNG of the screen at the end,
    all written as the desktop programs write them. A start-up that fails (a folder where the screenshot
    should go, say) raises RunEnded with its reason; an exception of program's ends the run and goes on.
    """
    if isinstance(keys, str):
        keys = keys.encode("latin-1")
    if not isinstance(keys, (bytes, bytearray)):
        raise TypeError(f"keys must be bytes or str, not {type(keys).__name__}")
    global _running
    if _running:
        raise RuntimeError("run_headless() is already running a program")
    name = getattr(program, "__name__", "program")
    path = lambda value: None if value is None else os.fspath(value)
    _core._open_console(name, bytes(keys), path(snapshots), path(screenshot), path(record), frame_delay, aspect)
    _running = True
    try:
        try:
            program()
        except RunEnded as end:
            return end.exit_code
        except BaseException:
            try:
                _core._close_console()
            except RunEnded:
                pass
            raise
        try:
            _core._close_console()
        except RunEnded as end:
            return end.exit_code
        return 0
    finally:
        _running = False


def snapshot() -> Screen:
    """A copy of the screen and palette now, as a Screen (shown as a picture in notebooks)."""
    return Screen(screen(), palette())


def _index(value: object, name: str) -> int:
    try:
        return operator.index(value)  # type: ignore[arg-type]
    except TypeError:
        raise TypeError(f"{name} must be an int, not {type(value).__name__}") from None


def _flag(value: object, name: str) -> bool:
    if isinstance(value, (bool, np.bool_)):
        return bool(value)
    raise TypeError(f"{name} must be True or False, not {type(value).__name__}")


class Pictures(collections.abc.MutableMapping):
    """The library's six pictures by number 1..6, as ``background_picture`` names them.

    An entry is a 64 x 128 uint8 array (rows top first) or None; assigning copies the data into the
    module, deleting or assigning None empties the entry. Reading gives a copy.
    """

    _NUMBERS = range(1, 7)

    def _number(self, number: object) -> int:
        value = _index(number, "picture number")
        if value not in self._NUMBERS:
            raise KeyError(f"picture numbers are 1..6, not {value}")
        return value

    def __getitem__(self, number: object) -> Optional[np.ndarray]:
        return _core._get_picture(self._number(number))

    def __setitem__(self, number: object, picture: object) -> None:
        slot = self._number(number)
        if picture is None:
            _core._clear_picture(slot)
        else:
            _core._set_picture(slot, _picture_array(picture, f"picture {slot}"))

    def __delitem__(self, number: object) -> None:
        _core._clear_picture(self._number(number))

    def __iter__(self):
        return iter(self._NUMBERS)

    def __len__(self) -> int:
        return len(self._NUMBERS)

    def __repr__(self) -> str:
        filled = [number for number in self._NUMBERS if self[number] is not None]
        return f"<calcscreen.Pictures, filled: {filled or 'none'}>"


_pictures = Pictures()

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


class _Module(types.ModuleType):
    """The module with the library's settings and state as attributes."""

    pen_colour = _setting(
        "pen_colour", _index, "Colour bits of the graph and text drawing, 0..255 (initially 4)."
    )
    axes_on = _setting("axes_on", _flag, "Whether clear_graph() draws the axes (initially True).")
    grid_on = _setting("grid_on", _flag, "Whether clear_graph() draws the grid dots (initially False).")
    background_picture = _setting(
        "background_picture",
        _index,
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
        return _pictures

    @pictures.setter
    def pictures(self, entries: object) -> None:
        if isinstance(entries, collections.abc.Mapping):
            chosen = {_pictures._number(number): picture for number, picture in entries.items()}
        elif isinstance(entries, collections.abc.Iterable):
            listed = list(entries)
            if len(listed) > len(Pictures._NUMBERS):
                raise ValueError(f"pictures takes at most 6 entries, got {len(listed)}")
            chosen = dict(zip(Pictures._NUMBERS, listed))
        else:
            raise TypeError(f"pictures must be a mapping or a sequence, not {type(entries).__name__}")
        arrays = {n: None if p is None else _picture_array(p, f"picture {n}") for n, p in chosen.items()}
        for number in Pictures._NUMBERS:
            _pictures[number] = arrays.get(number)

    @property
    def display_scale(self) -> int:
        """Pixels per screen pixel of the pictures that notebooks show, 1..16 (default 2)."""
        return _display_scale

    @display_scale.setter
    def display_scale(self, value: int) -> None:
        global _display_scale
        scale = _index(value, "display_scale")
        if not 1 <= scale <= _MAX_DISPLAY_SCALE:
            raise ValueError(f"display_scale must be in 1..{_MAX_DISPLAY_SCALE}, got {scale}")
        _display_scale = scale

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
        return _core._png(screen(), palette(), _display_scale)


sys.modules[__name__].__class__ = _Module
