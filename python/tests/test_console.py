"""Runs of the console from Python: keys from bytes, the pictures of the run written as the desktop's are
(a snapshot before each read is the screenshot of that moment), the run's end as RunEnded, and runs one
after another."""

import pytest

import calcscreen as cs
from support import run_fresh


@pytest.fixture(autouse=True)
def started():
    cs.init_calc_screen()
    cs.init_screen()


def test_keys_and_lines_come_from_the_bytes_and_their_end_ends_the_run():
    read = []

    def program():
        read.append(cs.read_key())
        read.append(cs.read_line())
        while True:
            read.append(cs.read_key())

    assert cs.run_headless(program, keys=b"a\xe9 line\x08E\nz") == 0
    assert read == [ord("a"), "\xe9 linE", ord("z")]


def test_the_snapshots_are_the_screen_before_each_read(tmp_path):
    def program():
        for code in b"AB":
            cs.put_text_char(code)
            cs.save_screenshot(tmp_path / f"at-{chr(code)}.png")
            cs.read_key()

    assert cs.run_headless(program, keys="xy", snapshots=tmp_path / "shots", screenshot=tmp_path / "end.png") == 0
    assert (tmp_path / "shots" / "000.png").read_bytes() == (tmp_path / "at-A.png").read_bytes()
    assert (tmp_path / "shots" / "001.png").read_bytes() == (tmp_path / "at-B.png").read_bytes()
    assert (tmp_path / "end.png").read_bytes() == (tmp_path / "at-B.png").read_bytes()


def test_a_recording_is_a_whole_gif(tmp_path):
    def program():
        cs.read_key()
        cs.put_text_char(65)
        cs.read_key()

    assert cs.run_headless(program, keys=b"ab", record=tmp_path / "run.gif") == 0
    gif = (tmp_path / "run.gif").read_bytes()
    assert gif.startswith(b"GIF89a") and gif.endswith(b";")


def test_runs_follow_one_another_and_an_exception_of_the_program_goes_on(tmp_path):
    def failing():
        cs.read_key()
        raise KeyError("the program's own")

    with pytest.raises(KeyError):
        cs.run_headless(failing, keys=b"k", snapshots=tmp_path / "first")
    assert cs.run_headless(lambda: cs.read_key(), keys=b"k", snapshots=tmp_path / "second") == 0
    assert sorted(p.name for p in (tmp_path / "second").iterdir()) == ["000.png"]


def test_a_start_up_that_fails_raises_with_its_reason(tmp_path):
    with pytest.raises(cs.RunEnded, match="cannot write the screenshot") as ended:
        cs.run_headless(lambda: None, screenshot=tmp_path)
    assert ended.value.exit_code == 1


def test_outputs_naming_one_file_or_none_are_refused(tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)
    with pytest.raises(cs.RunEnded, match="name the same file"):
        cs.run_headless(lambda: None, record="run.gif", screenshot="./run.gif")
    assert not (tmp_path / "run.gif").exists()
    for option in ("snapshots", "screenshot", "record"):
        with pytest.raises(ValueError, match=f"{option} must name a file or folder, not be empty"):
            cs.run_headless(lambda: None, **{option: ""})


def test_keys_are_read_only_inside_a_run():
    with pytest.raises(RuntimeError, match="run_headless"):
        cs.read_key()
    with pytest.raises(TypeError):
        cs.run_headless(lambda: None, keys=12)
    with pytest.raises(ValueError, match="frame_delay"):
        cs.run_headless(lambda: None, frame_delay=5)


# The byte 0xFF of a name that is not UTF-8, as os.fsdecode gives it.
NOT_UTF8 = "\udcff"


@pytest.mark.parametrize(
    "call, error, words",
    [
        (lambda place: cs.run_headless(lambda: None, record=place / "r.gif"), cs.RunEnded, "cannot write"),
        (lambda place: cs.save_screenshot(place / "s.png"), OSError, "cannot write screenshot"),
        (lambda place: cs.init_calc_screen(place), FileNotFoundError, "File not found: textfont.fnt"),
    ],
)
def test_a_failure_on_a_name_that_is_not_utf8_keeps_its_message(tmp_path, call, error, words):
    place = tmp_path / f"missing{NOT_UTF8}"
    with pytest.raises(error) as raised:
        call(place)
    assert words in str(raised.value) and f"missing{NOT_UTF8}" in str(raised.value)
    if error is cs.RunEnded:
        assert raised.value.exit_code == 1


RECORDED_RUN = """
import os, signal
def program():
    cs.read_key()
    cs.put_text_char(65)
    os.kill(os.getpid(), signal.{signal})
    cs.read_key()
    cs.put_text_char(66)
    cs.read_key()
"""


@pytest.mark.parametrize(
    "signal, handling, printed",
    [
        # A handler of the program's own: the signal is its, and the run goes on to its end.
        (
            "SIGTERM",
            "caught = []\nsignal.signal(signal.SIGTERM, lambda *_: caught.append(1))\n"
            "print(cs.run_headless(program, keys=b'abc', record='r.gif'), caught)",
            "0 [1]",
        ),
        # Ctrl+C is KeyboardInterrupt, which ends the run as it unwinds: the recording is finished.
        (
            "SIGINT",
            "try:\n    cs.run_headless(program, keys=b'abc', record='r.gif')\n"
            "except KeyboardInterrupt:\n    print('interrupted')",
            "interrupted",
        ),
    ],
)
def test_a_signal_python_handles_during_a_recording_leaves_the_recording_whole(tmp_path, signal, handling, printed):
    done = run_fresh(RECORDED_RUN.format(signal=signal) + handling, tmp_path)
    assert (done.returncode, done.stdout.strip(), done.stderr) == (0, printed, "")
    gif = (tmp_path / "r.gif").read_bytes()
    assert gif.startswith(b"GIF89a") and gif.endswith(b";")


@pytest.mark.parametrize(
    "code",
    [
        # A run leaves no check of standard output behind for the end of the interpreter.
        "import os\ncs.run_headless(lambda: None)\nos.close(1)",
        # The extension module's own reads raise outside a run instead of ending the interpreter.
        "try:\n    cs._calcscreen.read_key()\nexcept RuntimeError as e:\n    print(e)\nfinally:\n    print('finally')",
        "try:\n    cs._calcscreen._read_line()\nexcept RuntimeError as e:\n    print(e)\nfinally:\n    print('finally')",
    ],
)
def test_outside_a_run_the_interpreter_is_its_own(tmp_path, code):
    done = run_fresh(code, tmp_path)
    assert (done.returncode, done.stderr) == (0, "")
    if "finally" in code:
        assert "run_headless" in done.stdout and done.stdout.endswith("finally\n")
