"""The library's six pictures by number, and pictures laid over the graph."""

from __future__ import annotations

import collections.abc
from typing import Optional

import numpy as np

from . import _calcscreen as _core
from ._arguments import byte_array, index


def picture_array(data: object, name: str) -> np.ndarray:
    return byte_array(data, name, (64, 128), "64 x 128 (rows top first) or 8192 bytes")


def overlay_picture(picture: object) -> None:
    """OR a picture into the graph pane: 64 x 128 values 0..255, rows top first (or 8192 bytes)."""
    _core._overlay_picture(picture_array(picture, "picture"))


class Pictures(collections.abc.MutableMapping):
    """The library's six pictures by number 1..6, as ``background_picture`` names them.

    An entry is a 64 x 128 uint8 array (rows top first) or None; assigning copies the data into the
    module, deleting or assigning None empties the entry. Reading gives a copy.
    """

    _NUMBERS = range(1, 7)

    def _number(self, number: object) -> int:
        value = index(number, "picture number")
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
            _core._set_picture(slot, picture_array(picture, f"picture {slot}"))

    def __delitem__(self, number: object) -> None:
        _core._clear_picture(self._number(number))

    def __iter__(self):
        return iter(self._NUMBERS)

    def __len__(self) -> int:
        return len(self._NUMBERS)

    def __repr__(self) -> str:
        filled = [number for number in self._NUMBERS if self[number] is not None]
        return f"<calcscreen.Pictures, filled: {filled or 'none'}>"


pictures = Pictures()


def replace_pictures(entries: object) -> None:
    """All six entries from a mapping of numbers or a sequence of at most six (None empties one); nothing
    changes when one of them is refused."""
    if isinstance(entries, collections.abc.Mapping):
        chosen = {pictures._number(number): picture for number, picture in entries.items()}
    elif isinstance(entries, collections.abc.Iterable):
        listed = list(entries)
        if len(listed) > len(Pictures._NUMBERS):
            raise ValueError(f"pictures takes at most 6 entries, got {len(listed)}")
        chosen = dict(zip(Pictures._NUMBERS, listed))
    else:
        raise TypeError(f"pictures must be a mapping or a sequence, not {type(entries).__name__}")
    arrays = {n: None if p is None else picture_array(p, f"picture {n}") for n, p in chosen.items()}
    for number in Pictures._NUMBERS:
        pictures[number] = arrays.get(number)
