"""The screen as data: a read-only view of screen memory that stays valid and follows the drawing, the
palette and colour copies, the library's PNG, and the pictures notebooks show."""

import os
import select
import signal
import struct
import subprocess
import sys
import time

import numpy as np
import pytest

import calcscreen as cs
import support


@pytest.fixture(autouse=True)
def started():
    cs.init_calc_screen()
    cs.init_screen()
    cs.display_scale = 2


def test_screen_is_a_read_only_view_of_screen_memory():
    view = cs.screen()
    assert (view.shape, view.dtype, view.flags.c_contiguous) == ((200, 320), np.uint8, True)
    assert not view.flags.writeable and not view.flags.owndata
    with pytest.raises(ValueError, match="read-only"):
        view[0, 0] = 1
    with pytest.raises(ValueError):
        view.flags.writeable = True
    with pytest.raises((ValueError, TypeError)):
        np.frombuffer(view.base, dtype=np.uint8)[0] = 1
    assert view[0, 0] == 7  # the frame


def test_the_view_stays_valid_and_follows_every_later_drawing():
    view = cs.screen()
    address = view.__array_interface__["data"][0]
    cs.or_pixel(300, 150, 0x81)
    assert view[150, 300] == 0x81
    cs.set_video_mode()  # all pixels 0
    assert not view.any()
    cs.init_screen()
    assert cs.screen() is not view  # another view, taken and dropped
    cs.put_text_char(ord("A"))
    assert np.array_equal(view, cs.screen())
    assert cs.screen().__array_interface__["data"][0] == address
    assert np.shares_memory(view, cs.screen())


def test_palette_and_rgb_are_copies_through_the_current_palette():
    palette = cs.palette()
    assert (palette.shape, palette.dtype) == ((256, 3), np.uint8)
    assert tuple(palette[0x84]) == cs.palette_entry(0x84) == (0, 0, 40)
    palette[0x84] = 0  # a copy: the library's palette stays
    assert cs.palette_entry(0x84) == (0, 0, 40)
    cs.set_palette_entry(0x80, 63, 31, 1)
    colours = cs.rgb()
    assert (colours.shape, colours.dtype) == ((200, 320, 3), np.uint8)
    assert tuple(colours[10, 10]) == (255, 125, 4)  # pane background: v * 255 / 63, rounded
    expected = support.eight_bit(cs.palette())[cs.screen()]
    assert np.array_equal(colours, expected)


def test_saved_screenshot_holds_the_screen_and_palette(tmp_path):
    cs.plot_point(10, 10)
    cs.save_screenshot(tmp_path / "a.png")
    pixels, palette = support.read_png(tmp_path / "a.png")
    assert np.array_equal(pixels, cs.screen())
    assert np.array_equal(palette, support.eight_bit(cs.palette()))


FIFO_WAITER = """
import sys, threading, time
import calcscreen as cs

cs.init_calc_screen()
cs.init_screen()
ticks = 0


def tick():
    global ticks
    while True:
        ticks += 1
        time.sleep(0.01)


threading.Thread(target=tick, daemon=True).start()
try:
    cs.save_screenshot(sys.argv[1])
except KeyboardInterrupt:
    print("interrupted after", ticks, "ticks", flush=True)
"""


def test_a_fifo_without_a_reader_is_waited_for_with_a_word_and_ctrl_c_ends_the_wait(tmp_path):
    fifo = tmp_path / "fifo"
    os.mkfifo(fifo)
    waiter = subprocess.Popen(
        [sys.executable, "-c", FIFO_WAITER, str(fifo)],
        stdout=subprocess.PIPE,
        stderr=subprocess.PIPE,
        text=True,
    )
    try:
        ready, _, _ = select.select([waiter.stderr], [], [], 20)
        assert ready, "nothing said on standard error while the screenshot waits for a reader"
        said = waiter.stderr.readline()
        assert f"waiting for a program to read {fifo} (a FIFO)" in said
        time.sleep(0.3)  # the other thread runs meanwhile
        waiter.send_signal(signal.SIGINT)
        out, _ = waiter.communicate(timeout=10)
    finally:
        waiter.kill()
    ticks = int(out.split()[2])
    assert ticks >= 10, "the other threads did not run while the screenshot waited"
    assert fifo.is_fifo()


@pytest.mark.parametrize("scale", [1, 2, 3])
def test_notebook_pictures_are_the_screen_at_display_scale(scale):
    cs.display_scale = scale
    cs.put_text_char(ord("x"))
    for png in (cs._repr_png_(), cs.snapshot()._repr_png_()):
        width, height = struct.unpack(">II", png[16:24])
        assert (width, height) == (320 * scale, 200 * scale)
        pixels, palette = support.read_png(png)
        assert np.array_equal(pixels, np.kron(cs.screen(), np.ones((scale, scale), np.uint8)))
        assert np.array_equal(palette, support.eight_bit(cs.palette()))


def test_a_snapshot_keeps_its_moment():
    before = cs.snapshot()
    assert before == cs.snapshot()
    cs.plot_point(64, 32)
    after = cs.snapshot()
    assert before != after
    assert np.array_equal(after.pixels, cs.screen()) and np.array_equal(after.rgb(), cs.rgb())
    assert not before.pixels.flags.writeable
    assert before.pixels[66 - 32, 64 + 2] != cs.screen()[66 - 32, 64 + 2]


def test_settings_read_and_write_the_library_state():
    cs.pen_colour = np.uint8(1)
    cs.plot_point(64, 32)
    assert cs.screen()[66 - 32, 64 + 2] == 0x81  # graph dot (64, 32) in the pen's layer
    assert (cs.plot_column, cs.plot_row) == (64, 32)
    cs.plot_point(10, 20)
    assert (cs.prev_plot_column, cs.prev_plot_row) == (64, 32)
    cs.put_text_char(ord("a"))
    assert cs.text_cursor == (cs.text_cursor_x, cs.text_cursor_y) == (138, 2)
    cs.set_view_window(-1, 1, 0.5, -2, 2, 1, tmax=5)
    assert cs.view_window == cs.ViewWindow(-1, 2 / 126, 0.5, -2, 4 / 62, 1, 1, 2, 0, 5, 0)
    cs.axes_on, cs.grid_on = False, True
    assert (cs.axes_on, cs.grid_on) == (False, True)
    cs.axes_on, cs.grid_on = True, False


def test_pictures_are_copied_and_laid_by_clear_graph():
    picture = np.zeros((64, 128), np.uint8)
    picture[5, 7] = 8
    cs.pictures[3] = picture
    picture[5, 7] = 0  # the module keeps its own copy
    assert cs.pictures[3][5, 7] == 8 and cs.pictures[3] is not cs.pictures[3]
    cs.background_picture = 3
    cs.clear_graph()
    assert cs.screen()[5 + 2, 7 + 2] == 0x88
    cs.pictures = {1: bytes(8192)}  # the whole set at once: the others empty
    assert [n for n, p in cs.pictures.items() if p is not None] == [1]
    del cs.pictures[1]
    cs.clear_graph()
    assert cs.screen()[5 + 2, 7 + 2] == 0x80
    cs.background_picture = 0
