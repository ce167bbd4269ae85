// The range rule of the package's arguments, and its use from Python for the values of arrays.
#include "int_arg.hpp"

#include "bindings.hpp"

#include <nanobind/stl/optional.h>
#include <nanobind/stl/string.h>

#include <optional>

namespace nb = nanobind;

namespace calcscreen::python {

bool WithinRange(IntArg value, long long low, long long high, long long& result)
{
    int overflow = 0;
    result = PyLong_AsLongLongAndOverflow(value.object.ptr(), &overflow);
    if (overflow == 0 && result == -1 && PyErr_Occurred() != nullptr) {
        throw nb::python_error();
    }
    return overflow == 0 && low <= result && result <= high;
}

void ThrowOutOfRange(const char* name, long long low, long long high, const std::string& shown)
{
    throw nb::value_error((std::string(name) + " must be in " + std::to_string(low) + ".." +
                           std::to_string(high) + ", got " + shown)
                              .c_str());
}

namespace {

// A value (largest none), or the values from smallest to largest (an array's), within low..high; the
// value, or the range of the values, is shown when they are not.
void CheckRange(const std::string& name, long long low, long long high, IntArg smallest,
                std::optional<IntArg> largest)
{
    long long value = 0;
    if (!WithinRange(smallest, low, high, value) || (largest && !WithinRange(*largest, low, high, value))) {
        std::string shown = nb::repr(smallest.object).c_str();
        if (largest) {
            shown += std::string("..") + nb::repr(largest->object).c_str();
        }
        ThrowOutOfRange(name.c_str(), low, high, shown);
    }
}

} // namespace

void BindArgumentRules(nb::module_& module)
{
    module.def(
        "_check_range", &CheckRange, nb::arg("name"), nb::arg("low"), nb::arg("high"), nb::arg("smallest"),
        nb::arg("largest").none() = nb::none(),
        "ValueError naming name and low..high when the value smallest, or the values smallest..largest, "
        "are not all within it.");
}

} // namespace calcscreen::python
