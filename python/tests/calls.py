"""Carries out a script of library calls through the calcscreen package, as draw_calls does through the C++
library, and prints the same output: after each call what it returns and the state, at the end the screen
memory and the palette. Run as a program, it reads the script from standard input, so that each run starts a fresh library.
"""

import sys
import zlib

import calcscreen


def _argument(word):
    # Reals are written as hex floats (or inf and nan), whole numbers in decimal.
    if "x" in word or "n" in word:
        return float.fromhex(word)
    return int(word)


def _print_result(value):
    if isinstance(value, float):
        print("=", value.hex())
    elif isinstance(value, tuple):
        print("=", *value)
    elif value is not None:
        print("=", value)


def print_step():
    # As draw_calls prints it after each call: CRC-32s of screen memory and palette, then the state.
    screen, palette = calcscreen.screen().tobytes(), calcscreen.palette().tobytes()
    window = (value.hex() for value in calcscreen.view_window)
    plot = (
        calcscreen.plot_column,
        calcscreen.plot_row,
        calcscreen.prev_plot_column,
        calcscreen.prev_plot_row,
    )
    flags = (int(calcscreen.axes_on), int(calcscreen.grid_on))
    settings = (calcscreen.pen_colour, *flags, calcscreen.background_picture)
    print(
        f"~ {zlib.crc32(screen):08x} {zlib.crc32(palette):08x}",
        *window,
        *plot,
        *calcscreen.text_cursor,
        *settings,
    )


def run(lines):
    for line in lines:
        words = line.split()
        if not words:
            continue
        name, arguments = words[0], words[1:]
        if name == "set":
            setting, value = arguments
            flag = setting in ("axes_on", "grid_on")
            setattr(calcscreen, setting, bool(int(value)) if flag else int(value))
        elif name == "picture":
            number = int(arguments[0])
            calcscreen.pictures[number] = bytes.fromhex(arguments[1]) if len(arguments) > 1 else None
        elif name == "overlay_picture":
            calcscreen.overlay_picture(bytes.fromhex(arguments[0]))
        elif name == "save_screenshot":
            calcscreen.save_screenshot(arguments[0])
        else:
            _print_result(getattr(calcscreen, name)(*map(_argument, arguments)))
        print_step()
    print("screen", calcscreen.screen().tobytes().hex())
    print("palette", calcscreen.palette().tobytes().hex())


if __name__ == "__main__":
    run(sys.stdin.read().splitlines())
