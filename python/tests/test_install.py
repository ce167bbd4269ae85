"""Installs from scratch, each into a fresh virtual environment: the README's pip line from a fresh copy of
the tree, and the wheel that python -m build makes from its sdist. Each installed package then writes the
picture the C++ library writes for the same calls."""

import os
import re
import shutil
import subprocess
import sys
import tarfile
import zipfile

import pytest

import support

DONE_WHEN = (
    "import calcscreen; calcscreen.init_calc_screen(); calcscreen.init_screen(); "
    "calcscreen.plot_point(10, 10); calcscreen.save_screenshot('a.png')"
)
DONE_WHEN_CALLS = "init_calc_screen\ninit_screen\nplot_point 10 10\nsave_screenshot a.png\n"


def readme_pip_line():
    readme = (support.ROOT / "README.md").read_text()
    section = readme[readme.index("## From Python") :]
    return re.search(r"^pip install .*$", section, re.MULTILINE).group(0)


def fresh_tree(where):
    """The tree's files as a fresh clone has them (tracked and new ones, no build folders)."""
    listed = (
        subprocess.run(
            ["git", "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
            cwd=support.ROOT,
            capture_output=True,
            check=True,
        )
        .stdout.decode()
        .split("\0")
    )
    for name in filter(None, listed):
        source = support.ROOT / name
        if source.is_file():
            (where / name).parent.mkdir(parents=True, exist_ok=True)
            shutil.copy2(source, where / name)
    return where


def fresh_venv(where):
    subprocess.run([sys.executable, "-m", "venv", where], check=True)
    return where / "bin"


def assert_draws_as_cpp(python, draw_calls, where):
    (where / "py").mkdir()
    (where / "cpp").mkdir()
    subprocess.run([python, "-c", DONE_WHEN], cwd=where / "py", check=True)
    support.run_cpp(draw_calls, DONE_WHEN_CALLS, cwd=where / "cpp")
    assert (where / "py" / "a.png").read_bytes() == (where / "cpp" / "a.png").read_bytes()


@pytest.mark.install
def test_readme_pip_line_installs_from_a_fresh_tree(draw_calls, tmp_path):
    tree = fresh_tree(tmp_path / "calcscreen")
    bin_dir = fresh_venv(tmp_path / "venv")
    # As after activating the environment.
    env = dict(os.environ, PATH=f"{bin_dir}{os.pathsep}{os.environ['PATH']}", VIRTUAL_ENV=str(bin_dir.parent))
    env.pop("PYTHONHOME", None)
    subprocess.run(["bash", "-c", readme_pip_line()], cwd=tree, env=env, check=True)
    assert_draws_as_cpp(bin_dir / "python", draw_calls, tmp_path)


@pytest.mark.install
def test_build_makes_an_sdist_with_the_sources_and_a_wheel_that_installs(draw_calls, tmp_path):
    tree = fresh_tree(tmp_path / "calcscreen")
    dist = tmp_path / "dist"
    subprocess.run([sys.executable, "-m", "build", "--outdir", dist, tree], check=True)
    (sdist,) = dist.glob("calcscreen-*.tar.gz")
    (wheel,) = dist.glob("calcscreen-*.whl")
    with tarfile.open(sdist) as archive:
        names = {name.split("/", 1)[1] for name in archive.getnames() if "/" in name}
    for needed in [
        "pyproject.toml",
        "CMakeLists.txt",
        "LICENSE",
        "calcscreen/src/line.cpp",
        "calcscreen/include/calcscreen/calcscreen.hpp",
        "calcscreen/arith/include/calcscreen/arith/extended.hpp",
        "fonts/textfont.txt",
        "tools/fontc/main.cpp",
        "python/src/module.cpp",
        "python/calcscreen/__init__.py",
    ]:
        assert needed in names, f"the sdist lacks {needed}"
    with zipfile.ZipFile(wheel) as archive:
        files = set(archive.namelist())
    for needed in [
        "calcscreen/__init__.py",
        "calcscreen/__init__.pyi",
        "calcscreen/py.typed",
        "calcscreen/fonts/textfont.fnt",
        "calcscreen/fonts/grtext.fnt",
        "calcscreen/fonts/matrix.fnt",
    ]:
        assert needed in files, f"the wheel lacks {needed}"
    bin_dir = fresh_venv(tmp_path / "venv")
    subprocess.run([bin_dir / "pip", "install", wheel], check=True)
    assert_draws_as_cpp(bin_dir / "python", draw_calls, tmp_path)


@pytest.mark.install
def test_manylinux_wheel_installs_without_a_compiler_and_runs_the_readme_example(draw_calls, tmp_path):
    """The wheel scripts/build-wheel.sh makes: a manylinux tag it carries, no system library of ours linked,
    and installed (NumPy from the index as a wheel, nothing built) into an environment whose PATH has no
    compiler, the README's example draws what the C++ library draws."""
    made = subprocess.run(
        [support.ROOT / "scripts" / "build-wheel.sh", tmp_path / "dist"], capture_output=True, text=True
    )
    assert made.returncode == 0, made.stderr[-4000:]
    wheel = made.stdout.strip().splitlines()[-1]
    assert re.search(r"-manylinux_2_\d+_x86_64\.whl$", wheel), wheel
    with zipfile.ZipFile(wheel) as archive:
        (module,) = [name for name in archive.namelist() if name.startswith("calcscreen/_calcscreen")]
        tags = archive.read(next(n for n in archive.namelist() if n.endswith(".dist-info/WHEEL"))).decode()
        archive.extract(module, tmp_path / "unpacked")
    assert "manylinux" in tags, tags
    needed = subprocess.run(["ldd", tmp_path / "unpacked" / module], capture_output=True, text=True).stdout
    for library in ["libpng", "libz.so", "libgif", "libstdc++"]:
        assert library not in needed, f"the extension needs the system's {library}:\n{needed}"

    bin_dir = fresh_venv(tmp_path / "venv")
    env = dict(os.environ, PATH=str(bin_dir), VIRTUAL_ENV=str(bin_dir.parent))
    env.pop("PYTHONHOME", None)
    assert shutil.which("cc", path=env["PATH"]) is None and shutil.which("g++", path=env["PATH"]) is None
    subprocess.run([bin_dir / "pip", "install", "-q", "--only-binary=:all:", wheel], env=env, check=True)
    version = subprocess.run(
        [bin_dir / "python", "-c", "import calcscreen; print(calcscreen.__version__)"],
        env=env, capture_output=True, text=True, check=True,
    ).stdout.strip()
    project = re.search(r"project\(calcscreen VERSION ([0-9.]+)", (support.ROOT / "CMakeLists.txt").read_text())
    assert version == project.group(1)
    example = tmp_path / "example"
    (example / "cpp").mkdir(parents=True)
    subprocess.run([bin_dir / "python", support.ROOT / "python" / "examples" / "sine.py"], cwd=example, env=env,
                   check=True)
    support.run_cpp(draw_calls, "\n".join(support.sine_script() + ["save_screenshot sine.png"]) + "\n",
                    cwd=example / "cpp")
    assert (example / "sine.png").read_bytes() == (example / "cpp" / "sine.png").read_bytes()
