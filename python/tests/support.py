"""What the package's tests share: the C++ reference programs, running a call script through both sides,
reading their outputs, and reading PNG files."""

import math
import os
import struct
import subprocess
import sys
import zlib
from pathlib import Path

import numpy as np

ROOT = Path(__file__).resolve().parents[2]
TESTS = Path(__file__).resolve().parent
START = ["init_calc_screen", "init_screen"]
REFERENCE_BUILD = Path(os.environ.get("CALCSCREEN_REFERENCE_BUILD", ROOT / "build" / "python" / "reference"))


def real(value):
    return float(value).hex()


def sine_script():
    # The README's first program, call for call.
    lines = START + [
        f"set_view_window {real(0)} {real(2 * math.pi)} {real(1)} {real(-1)} {real(1)} {real(0.5)}"
    ]
    x = 0.0
    while x <= 2 * math.pi:
        lines += [f"plot_point {real(x)} {real(math.sin(x))}", "connect_plots"]
        x += 0.1
    return lines + [f"put_text_char {ord(c)}" for c in "sin x"]


def build_reference(target="draw_calls"):
    """Builds a program of python/reference against this tree's library; returns its path."""
    jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL", "6")
    subprocess.run(
        ["cmake", "-S", ROOT / "python" / "reference", "-B", REFERENCE_BUILD, "-DCMAKE_BUILD_TYPE=Release"],
        check=True,
        stdout=subprocess.DEVNULL,
    )
    subprocess.run(
        ["cmake", "--build", REFERENCE_BUILD, "--target", target, "-j", jobs],
        check=True,
        stdout=subprocess.DEVNULL,
    )
    return REFERENCE_BUILD / target


def run_cpp(program, script, cwd=None):
    done = subprocess.run([program], input=script, capture_output=True, text=True, cwd=cwd)
    assert done.returncode == 0, done.stderr
    return done.stdout


def run_python(script, cwd=None):
    """The script through the package, in a fresh interpreter."""
    done = subprocess.run(
        [sys.executable, TESTS / "calls.py"], input=script, capture_output=True, text=True, cwd=cwd
    )
    assert done.returncode == 0, done.stderr
    return done.stdout


def run_fresh(code, cwd):
    """Python code in a fresh interpreter with the package started, as a program of its own would run it;
    returns the finished process (its output as text)."""
    start = "import calcscreen as cs\ncs.init_calc_screen()\ncs.init_screen()\n"
    return subprocess.run([sys.executable, "-c", start + code], capture_output=True, text=True, cwd=cwd, timeout=60)


def _value(word):
    if "x" in word or "n" in word:
        value = float.fromhex(word)
        return "nan" if math.isnan(value) else value
    return int(word)


class Output:
    """A run's output: for each call what it returned and the state after it, then the screen bytes and the
    palette at the end."""

    def __init__(self, text):
        self.steps, results = [], []
        for line in text.splitlines():
            key, _, rest = line.partition(" ")
            if key == "=":
                results.append(tuple(_value(w) for w in rest.split()))
            elif key == "~":
                crcs, state = rest.split()[:2], rest.split()[2:]
                self.steps.append((results, crcs, [_value(w) for w in state]))
                results = []
            elif key in ("screen", "palette"):
                setattr(self, key, np.frombuffer(bytes.fromhex(rest), dtype=np.uint8))
        self.screen = self.screen.reshape(200, 320)
        self.palette = self.palette.reshape(256, 3)


def assert_same_output(python_text, cpp_text, script):
    python, cpp = Output(python_text), Output(cpp_text)
    calls = [line for line in script.splitlines() if line.split()]
    assert len(python.steps) == len(cpp.steps) == len(calls)
    for call, mine, theirs in zip(calls, python.steps, cpp.steps):
        shown = call if len(call) < 80 else call[:80] + "..."
        assert mine == theirs, f"after {shown!r}: (results, CRCs of screen and palette, state) differ"
    differing = np.argwhere(python.screen != cpp.screen)
    if len(differing):
        y, x = differing[0]
        raise AssertionError(
            f"{len(differing)} screen bytes differ, the first at (x {x}, y {y}): "
            f"Python {python.screen[y, x]}, C++ {cpp.screen[y, x]}"
        )
    assert np.array_equal(python.palette, cpp.palette)


def eight_bit(palette):
    """0..63 palette components as 8-bit ones, v * 255 / 63 rounded to nearest."""
    return np.round(palette.astype(float) * 255 / 63).astype(np.uint8)


def read_png(path_or_bytes):
    """An 8-bit indexed PNG as (pixels, palette): pixels height x width, palette entries x 3."""
    data = path_or_bytes if isinstance(path_or_bytes, bytes) else Path(path_or_bytes).read_bytes()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    position, chunks, compressed = 8, {}, b""
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position : position + 8])
        body = data[position + 8 : position + 8 + length]
        if kind == b"IDAT":
            compressed += body
        else:
            chunks[kind] = body
        position += 12 + length
    width, height, depth, colour_type = struct.unpack(">IIBB", chunks[b"IHDR"][:10])
    assert (depth, colour_type) == (8, 3), "not an 8-bit indexed PNG"
    raw = zlib.decompress(compressed)
    rows = np.zeros((height, width), dtype=np.int32)
    previous = np.zeros(width, dtype=np.int32)
    for y in range(height):
        start = y * (width + 1)
        kind, row = raw[start], np.frombuffer(raw[start + 1 : start + 1 + width], dtype=np.uint8).astype(
            np.int32
        )
        out = row.copy()
        if kind == 2:
            out = (row + previous) & 0xFF
        elif kind in (1, 3, 4):
            for x in range(width):
                left = out[x - 1] if x else 0
                up, up_left = previous[x], (previous[x - 1] if x else 0)
                if kind == 1:
                    guess = left
                elif kind == 3:
                    guess = (left + up) // 2
                else:
                    p = left + up - up_left
                    guess = min(
                        (abs(p - left), 0, left), (abs(p - up), 1, up), (abs(p - up_left), 2, up_left)
                    )[2]
                out[x] = (row[x] + guess) & 0xFF
        rows[y] = out
        previous = out
    palette = np.frombuffer(chunks[b"PLTE"], dtype=np.uint8).reshape(-1, 3)
    return rows.astype(np.uint8), palette
