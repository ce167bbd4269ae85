"""The stub that editors read (calcscreen/__init__.pyi) names everything the module offers, each function
with the parameters and defaults it really takes, and every public function has a docstring."""

import ast
import inspect
import re
from pathlib import Path

import calcscreen as cs

STUB = ast.parse((Path(cs.__file__).parent / "__init__.pyi").read_text())


def stub_names():
    names = {}
    for node in STUB.body:
        if isinstance(node, (ast.FunctionDef, ast.ClassDef)):
            names[node.name] = node
        elif isinstance(node, ast.AnnAssign):
            names[node.target.id] = node
    return names


def runtime_parameters(function):
    if hasattr(function, "__nb_signature__"):
        text, _, defaults = function.__nb_signature__[0]
        text = re.sub(r"\\(\d+)", lambda m: repr(defaults[int(m.group(1))]), text)
        tree = ast.parse(text.rpartition(" -> ")[0] + ": ...").body[0].args
        return [a.arg for a in tree.args], [ast.literal_eval(d) for d in tree.defaults]
    parameters = inspect.signature(function).parameters.values()
    return [p.name for p in parameters], [p.default for p in parameters if p.default is not p.empty]


def test_the_stub_names_every_public_name_and_setting():
    settings = {name for name, value in vars(type(cs)).items() if isinstance(value, property)}
    public = set(cs.__all__) | settings
    assert {name for name in stub_names() if not name.startswith("_")} == public


def test_stub_functions_take_the_parameters_of_the_module():
    for name, node in stub_names().items():
        if isinstance(node, ast.FunctionDef):
            stub = ([a.arg for a in node.args.args], [ast.literal_eval(d) for d in node.args.defaults])
            assert stub == runtime_parameters(getattr(cs, name)), name
            assert getattr(cs, name).__doc__, f"{name} has no docstring"
