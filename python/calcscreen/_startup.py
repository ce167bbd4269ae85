"""The library's start-up with the fonts packaged with the module, or those of another folder."""

from __future__ import annotations

import os
from pathlib import Path
from typing import Union

from . import _calcscreen as _core

FONT_DIR = Path(__file__).resolve().with_name("fonts")


def init_calc_screen(font_dir: Union[str, os.PathLike, None] = None) -> None:
    """Start the library: the start-up view window, no plot position, and the three fonts of font_dir.

    Without font_dir the fonts packaged with this module are used. A missing font raises
    FileNotFoundError, a short one ValueError, each with the library's message.
    """
    _core._init_calc_screen(FONT_DIR if font_dir is None else font_dir)
