// The library's start-up. A font that fails to load raises an exception with the library's message instead
// of ending the interpreter, as a program of the library would end.
#include "bindings.hpp"
#include "system_text.hpp"

#include <calcscreen/calcscreen.hpp>

#include <nanobind/stl/filesystem.h>

#include <filesystem>
#include <string>

namespace nb = nanobind;

namespace calcscreen::python {

namespace {

void InitFromDirectory(const std::filesystem::path& fontDirectory)
{
    // The fonts are checked first, so that a failure is reported before the library would end the program.
    if (const std::string message = FontsProblem(fontDirectory); !message.empty()) {
        const std::string text = message + " (in " + fontDirectory.string() + ")";
        const bool missing = message.starts_with("File not found");
        RaiseWithText(missing ? PyExc_FileNotFoundError : PyExc_ValueError, text);
    }
    InitCalcScreen(fontDirectory);
}

} // namespace

void BindStartup(nb::module_& module)
{
    module.def("_init_calc_screen", &InitFromDirectory, nb::arg("font_dir"),
               "Start the library with the fonts of font_dir (raises when one is missing or short).");
}

} // namespace calcscreen::python
