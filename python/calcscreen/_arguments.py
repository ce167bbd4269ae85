"""The rules for arguments given from Python: integers, flags, and arrays of byte values.

Ranges are checked by the extension module's one rule (the same ValueError as an integer argument gets).
"""

from __future__ import annotations

import operator

import numpy as np

from . import _calcscreen as _core


def index(value: object, name: str) -> int:
    """value as an int (anything with __index__); TypeError naming name otherwise."""
    try:
        return operator.index(value)  # type: ignore[arg-type]
    except TypeError:
        raise TypeError(f"{name} must be an int, not {type(value).__name__}") from None


def in_range(value: object, name: str, low: int, high: int) -> int:
    """value as an int within low..high; ValueError naming name and the range otherwise."""
    number = index(value, name)
    _core._check_range(name, low, high, number)
    return number


def flag(value: object, name: str) -> bool:
    if isinstance(value, (bool, np.bool_)):
        return bool(value)
    raise TypeError(f"{name} must be True or False, not {type(value).__name__}")


def byte_array(data: object, name: str, shape: tuple[int, ...], size_shown: str) -> np.ndarray:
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
    if array.size:
        _core._check_range(f"{name} values", 0, 255, int(array.min()), int(array.max()))
    return np.array(array, dtype=np.uint8, order="C")
