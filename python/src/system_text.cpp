// The library's messages as Python text, decoded as the file system's names are.
#include "system_text.hpp"

namespace calcscreen::python {

nanobind::str SystemText(const std::string& text)
{
    PyObject* decoded = PyUnicode_DecodeFSDefaultAndSize(text.data(), static_cast<Py_ssize_t>(text.size()));
    if (decoded == nullptr) {
        throw nanobind::python_error();
    }
    return nanobind::steal<nanobind::str>(decoded);
}

void RaiseWithText(PyObject* type, const std::string& text)
{
    PyErr_SetObject(type, SystemText(text).ptr());
    throw nanobind::python_error();
}

} // namespace calcscreen::python
