"""Bad arguments raise: ValueError naming the parameter and its range for values out of range (never a
silent wrap), TypeError for values of the wrong kind; values at the ends of each range are taken."""

import numpy as np
import pytest

import calcscreen as cs

BYTE, UINT16, INT16 = "0..255", "0..65535", "-32768..32767"


@pytest.fixture(autouse=True)
def started():
    cs.init_calc_screen()
    cs.init_screen()


@pytest.mark.parametrize(
    "call, args, name, valid_range",
    [
        (cs.put_text_char, (256,), "code", BYTE),
        (cs.put_text_char, (-1,), "code", BYTE),
        (cs.put_text_char, (2**64,), "code", BYTE),
        (cs.or_pixel, (0, 0, 256), "value", BYTE),
        (cs.or_pixel, (65536, 0, 1), "x", UINT16),
        (cs.or_pixel, (0, -1, 1), "y", UINT16),
        (cs.draw_line, (0, 0, 0, 65536, 1), "y2", UINT16),
        (cs.draw_line, (0, 0, 10, 10, 300), "colour", BYTE),
        (cs.or_graph_dot, (32768, 0), "column", INT16),
        (cs.or_graph_dot, (0, -32769), "row", INT16),
        (cs.column_to_x, (256,), "column", BYTE),
        (cs.row_to_y, (-1,), "row", BYTE),
        (cs.draw_graph_char, (0, 0, 256), "code", BYTE),
        (cs.draw_graph_char, (70000, 0, 65), "x", UINT16),
        (cs.set_palette_entry, (256, 0, 0, 0), "index", BYTE),
        (cs.set_palette_entry, (1, 0, 0, 256), "blue", BYTE),
        (cs.palette_entry, (-1,), "index", BYTE),
    ],
)
def test_out_of_range_integers_raise_value_error(call, args, name, valid_range):
    before = cs.screen().copy()
    with pytest.raises(ValueError, match=rf"^{name} must be in {valid_range}, got -?\d+$"):
        call(*args)
    assert np.array_equal(cs.screen(), before), "a refused call drew"


@pytest.mark.parametrize(
    "call, args",
    [
        (cs.put_text_char, (65.0,)),
        (cs.put_text_char, ("A",)),
        (cs.put_text_char, (None,)),
        (cs.or_pixel, (np.float64(1), 0, 1)),
        (cs.plot_point, ("1", 2)),
        (cs.plot_point, (1,)),
        (cs.set_view_window, (0, 1, 1, 0, 1)),
        (cs.save_screenshot, (3,)),
        (cs.init_calc_screen, (3,)),
    ],
)
def test_arguments_of_the_wrong_kind_raise_type_error(call, args):
    with pytest.raises(TypeError):
        call(*args)


def test_ends_of_the_ranges_and_numpy_integers_are_taken():
    cs.put_text_char(0)
    cs.put_text_char(np.uint8(255))
    cs.or_pixel(65535, 65535, 255)
    cs.or_graph_dot(-32768, 32767)
    cs.draw_line(0, 0, np.int64(65535), 0, 255)
    assert cs.draw_graph_char(65535, 0, 65) == 65535  # off the pane: skipped, the column stays
    cs.set_palette_entry(255, 255, 255, 255)
    assert cs.palette_entry(255) == (63, 63, 63)  # the display keeps six bits


@pytest.mark.parametrize(
    "name, value, error, message",
    [
        ("pen_colour", 256, ValueError, "pen_colour must be in 0..255, got 256"),
        ("pen_colour", -1, ValueError, "pen_colour must be in 0..255, got -1"),
        ("pen_colour", 2.0, TypeError, "pen_colour must be an int, not float"),
        ("background_picture", 1000, ValueError, "background_picture must be in 0..255, got 1000"),
        ("axes_on", 1, TypeError, "axes_on must be True or False, not int"),
        ("grid_on", "yes", TypeError, "grid_on must be True or False, not str"),
        ("display_scale", 0, ValueError, "display_scale must be in 1..16, got 0"),
        ("display_scale", 17, ValueError, "display_scale must be in 1..16, got 17"),
        ("view_window", None, AttributeError, "calcscreen.view_window is read-only"),
        ("plot_column", 3, AttributeError, "calcscreen.plot_column is read-only"),
        ("text_cursor", (132, 2), AttributeError, "calcscreen.text_cursor is read-only"),
        ("pen_color", 2, AttributeError, "calcscreen has no setting 'pen_color'"),
    ],
)
def test_bad_settings_raise_and_leave_the_setting(name, value, error, message):
    before = getattr(cs, name, None)
    with pytest.raises(error, match=f"^{message}"):
        setattr(cs, name, value)
    assert getattr(cs, name, None) == before


@pytest.mark.parametrize(
    "picture, error, message",
    [
        (np.zeros((64, 127), np.uint8), ValueError, r"must be 64 x 128 \(rows top first\) or 8192 bytes"),
        (bytes(8191), ValueError, "must be 64 x 128"),
        (np.full((64, 128), 256), ValueError, "values must be in 0..255, got 256..256"),
        (np.full((64, 128), -1), ValueError, "values must be in 0..255"),
        (np.zeros((64, 128)), TypeError, "must hold integers 0..255, not float64"),
        (np.zeros((64, 128), bool), TypeError, "not bool"),
        ("picture", TypeError, "must hold integers"),
    ],
)
def test_bad_pictures_raise(picture, error, message):
    with pytest.raises(error, match=message):
        cs.overlay_picture(picture)
    with pytest.raises(error, match=message):
        cs.pictures[2] = picture
    assert cs.pictures[2] is None


@pytest.mark.parametrize("number", [0, 7, -1])
def test_picture_numbers_outside_1_to_6_raise(number):
    with pytest.raises(KeyError, match=f"picture numbers are 1..6, not {number}"):
        cs.pictures[number]
    with pytest.raises(KeyError):
        cs.pictures[number] = bytes(8192)


def test_more_than_six_pictures_raise():
    with pytest.raises(ValueError, match="at most 6 entries, got 7"):
        cs.pictures = [None] * 7


@pytest.mark.parametrize(
    "fonts, error, message",
    [
        ({}, FileNotFoundError, "File not found: textfont.fnt"),
        ({"textfont.fnt": 2048, "matrix.fnt": 208}, FileNotFoundError, "File not found: grtext.fnt"),
        (
            {"textfont.fnt": 2048, "matrix.fnt": 207, "grtext.fnt": 2048},
            ValueError,
            "Fontfile too short: matrix.fnt",
        ),
    ],
)
def test_fonts_that_do_not_load_raise_with_the_library_message(tmp_path, fonts, error, message):
    for name, size in fonts.items():
        (tmp_path / name).write_bytes(bytes(size))
    with pytest.raises(error, match=f"^{message} \\(in .*{tmp_path.name}\\)$"):
        cs.init_calc_screen(tmp_path)


def test_a_screenshot_that_cannot_be_written_raises_os_error(tmp_path):
    with pytest.raises(OSError, match="cannot write screenshot .*missing"):
        cs.save_screenshot(tmp_path / "missing" / "a.png")
    (tmp_path / "folder.png").mkdir()
    with pytest.raises(OSError, match="folder.png"):
        cs.save_screenshot(tmp_path / "folder.png")
    assert sorted(p.name for p in tmp_path.iterdir()) == ["folder.png"], "a file was left behind"


@pytest.mark.parametrize(
    "pixels, palette, message",
    [
        (np.full((200, 320), 256), np.zeros((256, 3), np.uint8), "pixels values must be in 0..255"),
        (np.zeros((320, 200), np.uint8), np.zeros((256, 3), np.uint8), "pixels must be 200 x 320"),
        (np.zeros((200, 320), np.uint8), np.zeros((255, 3), np.uint8), "palette must be 256 x 3"),
    ],
)
def test_bad_screens_raise(pixels, palette, message):
    with pytest.raises(ValueError, match=message):
        cs.Screen(pixels, palette)
