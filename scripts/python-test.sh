#!/usr/bin/env bash
# The Python package's tests (python/tests) in build/python/venv, with the package built from this tree:
# the package against the C++ library, the examples and the notebook, and installs from scratch into fresh
# virtual environments. Arguments go to pytest (-m "not install" leaves the installs from scratch out).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/python-venv.sh
export CMAKE_BUILD_PARALLEL_LEVEL=${CALCSCREEN_JOBS:-6}
build/python/venv/bin/pytest python/tests "$@"
