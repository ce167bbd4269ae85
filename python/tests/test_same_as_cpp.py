"""The package draws what the C++ library draws: the same call scripts run through both give the same
screen bytes, palette, readable state and results."""

import math
import random

import pytest

import support
from support import START, real, sine_script


def picture_hex(rng):
    return bytes(rng.choice((0, 0, 0, 1, 2, 4, 8, 0x80, 0xFF)) for _ in range(8192)).hex()


def random_script(seed, steps=400):
    """Every operation and setting with arguments across their whole ranges, pictures included."""
    rng = random.Random(seed)
    reals = [
        lambda: rng.uniform(-10, 10),
        lambda: rng.uniform(-1e6, 1e6),
        lambda: rng.choice([0.0, -0.0, 0.5, 1e-300, 1e300, math.inf, -math.inf, math.nan]),
    ]

    def any_real():
        return real(rng.choice(reals)())

    def window():
        xmin, ymin = rng.uniform(-20, 5), rng.uniform(-20, 5)
        values = [
            xmin,
            xmin + rng.uniform(0.1, 30),
            rng.choice([0, 1, 0.5, 7]),
            ymin,
            ymin + rng.uniform(0.1, 30),
            rng.choice([0, 1, 2]),
            0,
            rng.uniform(0, 360),
            3.6,
        ]
        return "set_view_window " + " ".join(real(v) for v in values)

    calls = [
        lambda: window(),
        lambda: f"plot_point {real(rng.uniform(-25, 35))} {real(rng.uniform(-25, 35))}",
        lambda: "connect_plots",
        lambda: f"plot_point {any_real()} {any_real()}",
        lambda: f"or_pixel {rng.randint(0, 400)} {rng.randint(0, 250)} {rng.randint(0, 255)}",
        lambda: f"or_pixel {rng.randint(0, 65535)} {rng.randint(0, 65535)} {rng.randint(0, 255)}",
        lambda: "draw_line "
        + " ".join(str(rng.randint(0, 340)) for _ in range(4))
        + f" {rng.randint(0, 255)}",
        lambda: "draw_line " + " ".join(str(rng.randint(0, 65535)) for _ in range(4)) + " 1",
        lambda: f"or_graph_dot {rng.randint(-32768, 32767)} {rng.randint(-32768, 32767)}",
        lambda: f"or_graph_dot {rng.randint(-2, 130)} {rng.randint(-2, 66)}",
        lambda: f"horizontal_at {any_real()}",
        lambda: f"vertical_at {any_real()}",
        lambda: f"column_to_x {rng.randint(0, 255)}",
        lambda: f"row_to_y {rng.randint(0, 255)}",
        lambda: f"draw_graph_char {rng.randint(0, 130)} {rng.randint(0, 70)} {rng.randint(0, 255)}",
        lambda: f"draw_graph_char {rng.randint(0, 65535)} {rng.randint(0, 65535)} {rng.randint(0, 255)}",
        lambda: f"put_text_char {rng.randint(0, 255)}",
        lambda: "text_new_line",
        lambda: "scroll_text",
        lambda: "clear_text_pane",
        lambda: "clear_graph",
        lambda: "clear_lower_left_pane",
        lambda: "clear_lower_right_pane",
        lambda: f"set_palette_entry {rng.randint(0, 255)} {rng.randint(0, 255)} {rng.randint(0, 255)} "
        f"{rng.randint(0, 255)}",
        lambda: f"palette_entry {rng.randint(0, 255)}",
        lambda: f"set pen_colour {rng.choice([0, 1, 2, 4, 8, 15, 0x80, 255, rng.randint(0, 255)])}",
        lambda: f"set axes_on {rng.randint(0, 1)}",
        lambda: f"set grid_on {rng.randint(0, 1)}",
        lambda: f"set background_picture {rng.choice([0, 1, 2, 6, 7, 255])}",
        lambda: f"picture {rng.randint(1, 6)} {picture_hex(rng)}",
        lambda: f"picture {rng.randint(1, 6)}",
        lambda: f"overlay_picture {picture_hex(rng)}",
        lambda: rng.choice(["init_screen", "set_video_mode", "init_calc_screen"]),
    ]
    lines = list(START)
    for _ in range(steps):
        lines.append(rng.choice(calls)())
    return lines


@pytest.mark.parametrize(
    "script",
    [
        pytest.param(sine_script(), id="readme-sine"),
        pytest.param(START + ["plot_point 10 10"], id="one-point"),
        *(pytest.param(random_script(seed), id=f"random-{seed}") for seed in range(1, 6)),
    ],
)
def test_same_screen_state_and_results(draw_calls, script):
    text = "\n".join(script) + "\n"
    support.assert_same_output(support.run_python(text), support.run_cpp(draw_calls, text), text)


def test_screenshots_are_the_same_file(draw_calls, tmp_path):
    # The library's PNG written from Python and from C++ after the same calls: the same bytes.
    script = "\n".join(sine_script() + ["save_screenshot sine.png"]) + "\n"
    (tmp_path / "py").mkdir()
    (tmp_path / "cpp").mkdir()
    support.run_python(script, cwd=tmp_path / "py")
    support.run_cpp(draw_calls, script, cwd=tmp_path / "cpp")
    assert (tmp_path / "py" / "sine.png").read_bytes() == (tmp_path / "cpp" / "sine.png").read_bytes()
