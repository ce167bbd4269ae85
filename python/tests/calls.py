"""Carries out a script of library calls through the calcscreen package, as draw_calls does through the C++
library, and prints the same output: what each call returns, then the state, the screen memory and the
palette. Run as a program, it reads the script from standard input, so that each run starts a fresh library.
"""

import sys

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


def run(lines, out=None):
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
    window = calcscreen.view_window
    print("view_window", *(value.hex() for value in window))
    print(
        "plot",
        calcscreen.plot_column,
        calcscreen.plot_row,
        calcscreen.prev_plot_column,
        calcscreen.prev_plot_row,
    )
    print("text_cursor", *calcscreen.text_cursor)
    flags = (int(calcscreen.axes_on), int(calcscreen.grid_on))
    print("settings", calcscreen.pen_colour, *flags, calcscreen.background_picture)
    print("screen", calcscreen.screen().tobytes().hex())
    print("palette", calcscreen.palette().tobytes().hex())


if __name__ == "__main__":
    run(sys.stdin.read().splitlines())
