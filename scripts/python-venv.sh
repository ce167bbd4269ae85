#!/usr/bin/env bash
# Makes the Python package's virtual environment build/python/venv from Debian's Python (CALCSCREEN_PYTHON
# names another) and installs the package into it from this tree, with its test extras. The build is kept
# in build/python/cmake, so that a later run rebuilds only what changed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh python

python=${CALCSCREEN_PYTHON:-/usr/bin/python3}
venv=build/python/venv
export CMAKE_BUILD_PARALLEL_LEVEL=${CALCSCREEN_JOBS:-6}
[ -x "$venv/bin/python" ] || "$python" -m venv "$venv"
# The build requirements of pyproject.toml first, so that the package builds in place.
"$venv/bin/pip" install -q scikit-build-core nanobind
"$venv/bin/pip" install -q --no-build-isolation --config-settings=build-dir=build/python/cmake \
  --config-settings=cmake.define.CALCSCREEN_WERROR=ON ".[test]"
