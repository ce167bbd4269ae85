// The extension module behind the Python package calcscreen: the library's operations, screen memory and
// settings. The package (calcscreen/__init__.py) adds the settings as module attributes.
#include "bindings.hpp"

NB_MODULE(_calcscreen, module)
{
    module.doc() =
        "calcscreen's library: a graphic calculator's dot-matrix screens in a 320 x 200 framebuffer";
    calcscreen::python::BindArgumentRules(module);
    calcscreen::python::BindStartup(module);
    calcscreen::python::BindDrawing(module);
    calcscreen::python::BindDisplay(module);
    calcscreen::python::BindSettings(module);
    calcscreen::python::BindConsole(module);
    calcscreen::python::BindFifoWait(module);
}
