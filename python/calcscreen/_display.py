"""Pictures in notebooks: the scale they are shown at, and the PNG a notebook shows."""

from __future__ import annotations

import numpy as np

from . import _calcscreen as _core
from ._arguments import in_range

MAX_SCALE = 16
_scale = 2


def scale() -> int:
    """Pixels per screen pixel of the pictures notebooks show."""
    return _scale


def set_scale(value: object) -> None:
    global _scale
    _scale = in_range(value, "display_scale", 1, MAX_SCALE)


def png(pixels: np.ndarray, palette: np.ndarray) -> bytes:
    """The PNG a notebook shows of pixels through palette, at the display scale."""
    return _core._png(pixels, palette, _scale)
