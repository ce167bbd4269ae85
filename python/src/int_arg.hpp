// Integer arguments checked against the range of the library's parameter: a Python int outside it raises
// ValueError naming the parameter and its range instead of wrapping.
#pragma once

#include <nanobind/nanobind.h>

#include <concepts>
#include <cstdint>
#include <limits>
#include <string>

namespace calcscreen::python {

// A Python int (or any object with __index__, such as a NumPy integer), not yet converted.
struct IntArg {
    nanobind::handle object;
};

[[noreturn]] void ThrowOutOfRange(IntArg argument, const char* name, long long low, long long high);

// The argument as a T, or ValueError when it lies outside low..high (by default the range of T, whose
// values all fit in a long long).
template <std::integral T>
requires(sizeof(T) < sizeof(long long)) T
    CheckedInt(IntArg argument, const char* name, long long low = std::numeric_limits<T>::min(),
               long long high = static_cast<long long>(std::numeric_limits<T>::max()))
{
    int overflow = 0;
    const long long value = PyLong_AsLongLongAndOverflow(argument.object.ptr(), &overflow);
    if (overflow == 0 && value == -1 && PyErr_Occurred() != nullptr) {
        throw nanobind::python_error();
    }
    if (overflow != 0 || value < low || value > high) {
        ThrowOutOfRange(argument, name, low, high);
    }
    return static_cast<T>(value);
}

inline std::uint8_t CheckedByte(IntArg argument, const char* name)
{
    return CheckedInt<std::uint8_t>(argument, name);
}

} // namespace calcscreen::python

namespace nanobind::detail {

// Takes ints and objects with __index__, but no floats, strings or None (those raise TypeError).
template <> struct type_caster<calcscreen::python::IntArg> {
    NB_TYPE_CASTER(calcscreen::python::IntArg, const_name("int"))

    template <typename Flags> bool from_python(handle source, Flags, cleanup_list*) noexcept
    {
        PyObject* object = source.ptr();
        if (!PyLong_Check(object) && (PyFloat_Check(object) || !PyIndex_Check(object))) {
            return false;
        }
        value.object = source;
        return true;
    }

    static handle from_cpp(const calcscreen::python::IntArg& argument, rv_policy, cleanup_list*) noexcept
    {
        return argument.object.inc_ref();
    }
};

} // namespace nanobind::detail
