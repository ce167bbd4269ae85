"""Runs of the console from Python: a program run headless with its keys from bytes, its reads, and the
run's end as an exception."""

from __future__ import annotations

import os
from typing import Union

from . import _calcscreen as _core
from ._calcscreen import read_key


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


def read_line() -> str:
    """Wait for the keys of a line up to Enter (Backspace takes one back; keys without a character are
    left out) and return it, its characters the key codes 0..255. Only inside run_headless."""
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
    name = getattr(program, "__name__", "program")
    path = lambda value: None if value is None else os.fspath(value)
    _core._open_console(name, bytes(keys), path(snapshots), path(screenshot), path(record), frame_delay, aspect)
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


