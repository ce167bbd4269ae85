// The library's messages as Python text. A message may hold the bytes of a path that are not UTF-8
// (/nonexistent/\xff.gif): they are decoded as the file system's names are (undecodable bytes become
// surrogate escapes, as os.fsdecode gives them), so that no message is lost.
#pragma once

#include <nanobind/nanobind.h>

#include <string>

namespace calcscreen::python {

nanobind::str SystemText(const std::string& text);

// Raises an exception of type (a Python exception class) whose message is text.
[[noreturn]] void RaiseWithText(PyObject* type, const std::string& text);

} // namespace calcscreen::python
