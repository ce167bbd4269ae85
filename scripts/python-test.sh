#!/usr/bin/env bash
# The Python package's tests (python/tests) in build/python/venv, with the package built from this tree:
# the package against the C++ library, the examples and the notebook, and installs from scratch into fresh
# virtual environments. Arguments go to pytest (-m "not install" leaves the installs from scratch out).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/python-venv.sh
export CMAKE_BUILD_PARALLEL_LEVEL=${CALCSCREEN_JOBS:-6}
# pytest's folders for each test in the build tree, emptied first, never the system's temporary folder.
rm -rf build/python/tmp
build/python/venv/bin/pytest --basetemp=build/python/tmp python/tests "$@"
