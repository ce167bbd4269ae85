"""The cost of the package's calls: plot_point and connect_plots for the 32 points of a sine curve, from
Python and in C++ (python/reference/calls_bench, the same library built from this tree), the difference per
call, and the cost of screen(). Each figure is the best of several runs.

Usage: bench_calls.py [--repeat N]
"""

import argparse
import json
import math
import subprocess
import sys
import timeit
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests"))

import support  # noqa: E402  (the reference build)

import calcscreen as cs  # noqa: E402

CALL_GOAL_NS = 1000
SCREEN_GOAL_NS = 5000
POINTS = [(2 * math.pi * i / 31, -math.sin(2 * math.pi * i / 31)) for i in range(32)]


def best_ns(statement, repeat, number, context):
    return min(timeit.repeat(statement, repeat=repeat, number=number, globals=context)) / number * 1e9


def cpp_curve_ns(repeat):
    program = support.build_reference("calls_bench")
    done = subprocess.run(
        [program, f"--benchmark_repetitions={repeat}", "--benchmark_format=json", "--benchmark_min_time=0.2"],
        capture_output=True,
        text=True,
        check=True,
    )
    runs = [b for b in json.loads(done.stdout)["benchmarks"] if b.get("run_type") == "iteration"]
    scale = {"ns": 1, "us": 1e3, "ms": 1e6}
    return min(b["real_time"] * scale[b["time_unit"]] for b in runs)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--repeat", type=int, default=7)
    repeat = parser.parse_args().repeat

    cs.init_calc_screen()
    cs.init_screen()
    cs.set_view_window(0, 2 * math.pi, 1, -1, 1, 0.5)
    context = {"cs": cs, "POINTS": POINTS}
    curve = "for x, y in POINTS:\n    cs.plot_point(x, y)\n    cs.connect_plots()"
    python_ns = best_ns(curve, repeat, 2000, context)
    loop_ns = best_ns("for x, y in POINTS:\n    pass", repeat, 2000, context)
    screen_ns = best_ns("cs.screen()", repeat, 20000, context)
    cpp_ns = cpp_curve_ns(repeat)

    calls = 2 * len(POINTS)
    overhead = (python_ns - cpp_ns) / calls
    rows = [
        ("32 points, plot_point + connect_plots, C++", cpp_ns, ""),
        ("the same from Python", python_ns, ""),
        ("  of it the Python loop itself", loop_ns, ""),
        (
            "Python above C++, per call",
            overhead,
            f"goal <= {CALL_GOAL_NS} ns: " f"{'met' if overhead <= CALL_GOAL_NS else 'MISSED'}",
        ),
        (
            "screen()",
            screen_ns,
            f"goal < {SCREEN_GOAL_NS} ns: {'met' if screen_ns < SCREEN_GOAL_NS else 'MISSED'}",
        ),
    ]
    for name, value, note in rows:
        print(f"{name:<45} {value:>10.1f} ns   {note}")


if __name__ == "__main__":
    main()
