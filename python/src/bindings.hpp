// The parts of the extension module calcscreen._calcscreen, each adding its functions to the module.
#pragma once

#include <nanobind/nanobind.h>

namespace calcscreen::python {

void BindArgumentRules(nanobind::module_& module);
void BindStartup(nanobind::module_& module);
void BindDrawing(nanobind::module_& module);
void BindDisplay(nanobind::module_& module);
void BindSettings(nanobind::module_& module);
void BindConsole(nanobind::module_& module);
void BindFifoWait(nanobind::module_& module);

} // namespace calcscreen::python
