"""The screen in Python: colour copies and snapshots of the screen memory with its palette."""

from __future__ import annotations

import numpy as np

from . import _calcscreen as _core
from . import _display
from ._arguments import byte_array
from ._calcscreen import SCREEN_HEIGHT, SCREEN_WIDTH, palette, screen


def rgb() -> np.ndarray:
    """A copy of the screen in colour through the palette: 200 x 320 x 3 uint8, components 0..255."""
    return _core._rgb(screen(), palette())


class Screen:
    """A copy of the screen and the palette at one moment; notebooks show it at ``display_scale``."""

    __slots__ = ("pixels", "palette")

    def __init__(self, pixels: object, palette: object) -> None:
        self.pixels = byte_array(pixels, "pixels", (SCREEN_HEIGHT, SCREEN_WIDTH), "200 x 320")
        self.palette = byte_array(palette, "palette", (256, 3), "256 x 3")
        self.pixels.flags.writeable = False
        self.palette.flags.writeable = False

    def rgb(self) -> np.ndarray:
        """The pixels in colour: 200 x 320 x 3 uint8, components 0..255."""
        return _core._rgb(self.pixels, self.palette)

    def png(self, scale: int = 1) -> bytes:
        """PNG bytes of the picture, each pixel scale x scale (1..16)."""
        return _core._png(self.pixels, self.palette, scale)

    def _repr_png_(self) -> bytes:
        return _display.png(self.pixels, self.palette)

    def __eq__(self, other: object) -> bool:
        if not isinstance(other, Screen):
            return NotImplemented
        return bool(np.array_equal(self.pixels, other.pixels) and np.array_equal(self.palette, other.palette))

    __hash__ = None  # type: ignore[assignment]

    def __repr__(self) -> str:
        return "<calcscreen.Screen 320 x 200>"


def snapshot() -> Screen:
    """A copy of the screen and palette now, as a Screen (shown as a picture in notebooks)."""
    return Screen(screen(), palette())
