"""The examples run: sine.py writes the picture of the README's first program, as the C++ library draws it,
and the notebook runs in a kernel and shows the function table and its graph."""

import base64
import subprocess
import sys

import nbclient
import nbformat
import numpy as np

import support

EXAMPLES = support.ROOT / "python" / "examples"


def test_sine_example_draws_what_the_cpp_library_draws(draw_calls, tmp_path):
    subprocess.run([sys.executable, EXAMPLES / "sine.py"], cwd=tmp_path, check=True)
    (tmp_path / "cpp").mkdir()
    support.run_cpp(
        draw_calls,
        "\n".join(support.sine_script() + ["save_screenshot sine.png"]) + "\n",
        cwd=tmp_path / "cpp",
    )
    assert (tmp_path / "sine.png").read_bytes() == (tmp_path / "cpp" / "sine.png").read_bytes()


def test_function_table_notebook_runs_and_shows_its_screens(tmp_path):
    notebook = nbformat.read(EXAMPLES / "function_table.ipynb", as_version=4)
    nbclient.NotebookClient(
        notebook, timeout=120, kernel_name="python3", resources={"metadata": {"path": str(tmp_path)}}
    ).execute()
    outputs = [out for cell in notebook.cells if cell.cell_type == "code" for out in cell.outputs]
    assert not [out for out in outputs if out.output_type == "error"]
    pictures = [
        support.read_png(base64.b64decode(out.data["image/png"]))
        for out in outputs
        if "image/png" in out.get("data", {})
    ]
    assert [p.shape for p, _ in pictures] == [(400, 640), (600, 960)]  # display_scale 2, then 3
    last = pictures[-1][0][::3, ::3]
    graph, text = last[2:66, 2:130], last[2:66, 132:260]
    assert np.count_nonzero(graph == 0x84) > 100, "no curve in the graph screen"
    lit_lines = [line for line in range(7) if (text[8 * line : 8 * line + 8] == 0x84).any()]
    assert lit_lines == list(range(7)), "the table's seven rows are not on the text screen"
    assert "(3, 1.25)" in "".join(out.data.get("text/plain", "") for out in outputs if "data" in out)


def test_readme_shows_the_sine_example():
    readme = (support.ROOT / "README.md").read_text()
    shown = readme[readme.index("```python\n", readme.index("## From Python")) :].split("```")[1]
    example = (EXAMPLES / "sine.py").read_text()
    assert shown.removeprefix("python\n") == example.split('"""', 2)[2].lstrip("\n")
