#!/usr/bin/env bash
# The Python package's benchmark (python/bench/bench_calls.py): the cost of drawing calls made from Python
# beside the same calls in C++, and of screen(). The package is built from this tree into build/python/venv.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/python-venv.sh
build/python/venv/bin/python python/bench/bench_calls.py "$@"
