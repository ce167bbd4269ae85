import pytest

import support


@pytest.fixture(scope="session")
def draw_calls():
    """The C++ program that carries out a call script through the library (python/reference)."""
    return support.build_reference("draw_calls")
