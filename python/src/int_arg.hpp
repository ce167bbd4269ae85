// The package's one range rule: an integer outside the range of the library's parameter, or an array's value
// outside the range of its elements, raises ValueError "NAME must be in LOW..HIGH, got VALUE" instead of
// wrapping. Integer arguments are checked here, the values of arrays from Python (_check_range).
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

// value as a long long when it lies within low..high (an int beyond a long long lies outside).
bool WithinRange(IntArg value, long long low, long long high, long long& result);
[[noreturn]] void ThrowOutOfRange(const char* name, long long low, long long high, const std::string& shown);

// The argument as a T, or ValueError when it lies outside low..high (by default the range of T, whose
// values all fit in a long long).
template <std::integral T>
requires(sizeof(T) < sizeof(long long)) T
    CheckedInt(IntArg argument, const char* name, long long low = std::numeric_limits<T>::min(),
               long long high = static_cast<long long>(std::numeric_limits<T>::max()))
{
    long long value = 0;
    if (!WithinRange(argument, low, high, value)) {
        ThrowOutOfRange(name, low, high, nanobind::repr(argument.object).c_str());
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
