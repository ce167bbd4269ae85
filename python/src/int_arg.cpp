// The error for an integer argument outside its parameter's range.
#include "int_arg.hpp"

namespace calcscreen::python {

void ThrowOutOfRange(IntArg argument, const char* name, long long low, long long high)
{
    const std::string shown = nanobind::repr(argument.object).c_str();
    throw nanobind::value_error((std::string(name) + " must be in " + std::to_string(low) + ".." +
                                 std::to_string(high) + ", got " + shown)
                                    .c_str());
}

} // namespace calcscreen::python
