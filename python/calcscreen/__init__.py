"""A graphic calculator's two 128 x 64 dot-matrix screens drawn into a 320 x 200, 256-colour framebuffer.

The library's operations under snake-case names, its settings as attributes of this module
(``calcscreen.pen_colour = 2``), the screen memory as a NumPy array, and pictures for notebooks.
Call :func:`init_calc_screen` first, then :func:`init_screen`. The library's state is global: one screen
for the whole process.
"""

import importlib.metadata as _metadata
import sys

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
from ._console import RunEnded, read_key, read_line, run_headless
from ._pictures import Pictures, overlay_picture
from ._screen import Screen, rgb, snapshot
from ._settings import SettingsModule as _SettingsModule
from ._settings import ViewWindow
from ._startup import FONT_DIR, init_calc_screen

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

# The one version of the project, as the installed package's metadata gives it.
__version__ = _metadata.version("calcscreen")

# The public classes are the package's, wherever they are written.
for _public in (Pictures, RunEnded, Screen, ViewWindow):
    _public.__module__ = __name__
del _public

sys.modules[__name__].__class__ = _SettingsModule
