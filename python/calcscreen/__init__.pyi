"""A graphic calculator's two 128 x 64 dot-matrix screens drawn into a 320 x 200, 256-colour framebuffer."""

import collections.abc
import os
from pathlib import Path
from typing import Iterator, NamedTuple, Optional, Union

import numpy as np
import numpy.typing as npt

SCREEN_WIDTH: int
SCREEN_HEIGHT: int
PANE_BACKGROUND: int
FONT_DIR: Path

# Settings: read and written in the library.
__version__: str
pen_colour: int
axes_on: bool
grid_on: bool
background_picture: int
pictures: Pictures
display_scale: int

# State that programs read (assigning raises AttributeError).
view_window: ViewWindow
plot_column: int
plot_row: int
prev_plot_column: int
prev_plot_row: int
text_cursor_x: int
text_cursor_y: int
text_cursor: tuple[int, int]

_PictureLike = Union[bytes, bytearray, npt.ArrayLike]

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

    pixels: npt.NDArray[np.uint8]
    palette: npt.NDArray[np.uint8]
    def __init__(self, pixels: npt.ArrayLike, palette: npt.ArrayLike) -> None: ...
    def rgb(self) -> npt.NDArray[np.uint8]:
        """The pixels in colour: 200 x 320 x 3 uint8, components 0..255."""

    def png(self, scale: int = 1) -> bytes:
        """PNG bytes of the picture, each pixel scale x scale (1..16)."""

    def _repr_png_(self) -> bytes: ...

class Pictures(collections.abc.MutableMapping[int, Optional[npt.NDArray[np.uint8]]]):
    """The library's six pictures by number 1..6, as ``background_picture`` names them."""

    def __getitem__(self, number: int) -> Optional[npt.NDArray[np.uint8]]: ...
    def __setitem__(self, number: int, picture: Optional[_PictureLike]) -> None: ...
    def __delitem__(self, number: int) -> None: ...
    def __iter__(self) -> Iterator[int]: ...
    def __len__(self) -> int: ...

def init_calc_screen(font_dir: Union[str, os.PathLike[str], None] = None) -> None:
    """Start the library: the start-up view window, no plot position, and the three fonts of font_dir."""

def set_video_mode() -> None:
    """Switch to graphics mode: every pixel 0, the default palette."""

def set_palette_entry(index: int, red: int, green: int, blue: int) -> None:
    """Set palette entry index (0..255); the display keeps the low six bits of each component."""

def or_pixel(x: int, y: int, value: int) -> None:
    """OR value into screen pixel (x, y); a pixel off the 320 x 200 screen changes nothing."""

def clear_lower_left_pane() -> None:
    """Blank the lower left pane and reset the pen colour to 4."""

def clear_lower_right_pane() -> None:
    """Blank the lower right pane."""

def draw_line(x1: int, y1: int, x2: int, y2: int, colour: int) -> None:
    """OR colour into the screen pixels of the line from (x1, y1) to (x2, y2)."""

def init_screen() -> None:
    """Graphics mode and the whole display: pane palette, text and graph screens, lower panes, frame."""

def set_view_window(
    xmin: float,
    xmax: float,
    xscl: float,
    ymin: float,
    ymax: float,
    yscl: float,
    tmin: float = 0.0,
    tmax: float = 0.0,
    tpitch: float = 0.0,
) -> None:
    """Set the view window (world ranges and tick spacings; 0 for no ticks), then clear the graph."""

def column_to_x(column: int) -> float:
    """The world x of graph column 1..127; 0 means the current plot column."""

def row_to_y(row: int) -> float:
    """The world y of graph row 1..63; 0 means the current plot row."""

def clear_graph() -> None:
    """Blank the graph screen, lay the background picture, draw axes and grid as set; pen colour back to 4."""

def overlay_picture(picture: _PictureLike) -> None:
    """OR a picture into the graph pane: 64 x 128 values 0..255, rows top first (or 8192 bytes)."""

def or_graph_dot(column: int, row: int) -> None:
    """OR the pen colour into graph pane dot (column, row), counted from the pane's top left."""

def horizontal_at(y: float) -> None:
    """Draw a horizontal line across the graph at world y."""

def vertical_at(x: float) -> None:
    """Draw a vertical line across the graph at world x."""

def plot_point(x: float, y: float) -> None:
    """Plot world point (x, y) in the pen colour; it becomes the current plot position."""

def connect_plots() -> None:
    """Join the previous plot position to the current one with a line."""

def draw_graph_char(x: int, y: int, code: int) -> int:
    """Draw graph-font character code with its top left at pane dot (x, y); returns the x after it."""

def clear_text_pane() -> None:
    """Blank the text screen and put the cursor at its top left."""

def put_text_char(code: int) -> None:
    """Write text-font character code at the cursor and advance it, wrapping and scrolling."""

def text_new_line() -> None:
    """Move the cursor to the next line's start, scrolling on the last line."""

def scroll_text() -> None:
    """Scroll the text screen up one line."""

def screen() -> npt.NDArray[np.uint8]:
    """The screen memory as a read-only 200 x 320 uint8 array (no copy; it follows every later drawing)."""

def palette() -> npt.NDArray[np.uint8]:
    """A copy of the palette: 256 x 3 uint8, red, green, blue 0..63 each."""

def palette_entry(index: int) -> tuple[int, int, int]:
    """Palette entry index (0..255) as the display shows it now: (red, green, blue), 0..63."""

def rgb() -> npt.NDArray[np.uint8]:
    """A copy of the screen in colour through the palette: 200 x 320 x 3 uint8, components 0..255."""

def save_screenshot(path: Union[str, os.PathLike[str]]) -> None:
    """Save the screen as a 320 x 200, 8-bit indexed PNG with the palette.

    OSError when it cannot be written; no partial file is left.
    """

class RunEnded(BaseException):
    """The end of a run of the console: exit_code is what the run would have ended a program with."""

    @property
    def exit_code(self) -> int: ...

def read_key() -> int:
    """Wait for the next key of the run and return its code (0, then a scan code, for a key without a
    character). Only inside run_headless."""

def read_line() -> str:
    """Wait for the keys of a line up to Enter and return it. Only inside run_headless."""

def run_headless(
    program: collections.abc.Callable[[], object],
    keys: Union[bytes, str] = b"",
    snapshots: Union[str, os.PathLike[str], None] = None,
    record: Union[str, os.PathLike[str], None] = None,
    screenshot: Union[str, os.PathLike[str], None] = None,
    frame_delay: int = 500,
    aspect: bool = False,
) -> int:
    """Run program() as a program of the console, headless, its keys from the bytes of keys; returns the
    run's exit code. Snapshots, the recording and the final screenshot are written as the desktop's are."""

def snapshot() -> Screen:
    """A copy of the screen and palette now, as a Screen (shown as a picture in notebooks)."""
