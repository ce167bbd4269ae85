// The library's settings and readable state, read and written in place; the package makes them module
// attributes. Pictures named by number are copied into storage of the module, which the library's
// Pictures entries then point at.
#include "arrays.hpp"
#include "bindings.hpp"
#include "int_arg.hpp"

#include <calcscreen/calcscreen.hpp>

#include <nanobind/stl/tuple.h>

#include <algorithm>
#include <tuple>

namespace nb = nanobind;

namespace calcscreen::python {

namespace {

// The library keeps bare pointers to pictures, so the pixels need storage that outlives the Python
// array they came from. A slot here has the same index as its entry in Pictures, so this array
// must not be shorter than Pictures.
std::array<Picture, 6> PictureStore{};

std::size_t PictureSlot(IntArg number)
{
    // Python counts pictures from 1: number 6 becomes slot 5. The range check runs before the
    // subtraction, so 0 raises ValueError and never turns into a huge index.
    return static_cast<std::size_t>(
        CheckedInt<int>(number, "picture number", 1, static_cast<long long>(Pictures.size())) - 1);
}

void SetPicture(IntArg number, const PictureArray& picture)
{
    const std::size_t slot = PictureSlot(number);
    // The pixels are in place before the entry points at them. Setting the same number again
    // overwrites the slot, and the pointer stays the same.
    std::copy_n(picture.data(), PictureStore[slot].size(), PictureStore[slot].begin());
    Pictures[slot] = &PictureStore[slot];
}

nb::object GetPicture(IntArg number)
{
    // The entry decides and not the store, because a cleared entry leaves its old pixels in
    // PictureStore. The caller gets a copy, so writing to the array does not change the screen's
    // picture.
    const Picture* picture = Pictures[PictureSlot(number)];
    if (picture == nullptr) {
        return nb::none();
    }
    auto copy = NewArray<64, 128>();
    std::copy(picture->begin(), picture->end(), copy.data());
    return nb::cast(std::move(copy));
}

auto ViewWindowFields()
{
    // The values travel without names, so the order of this tuple is part of the interface: a
    // field moved here gets another meaning for whoever unpacks it.
    const ViewWindowRecord& w = ViewWindow;
    return std::make_tuple(w.Xmin, w.Xdot, w.Xscl, w.Ymin, w.Ydot, w.Yscl, w.Xmax, w.Ymax, w.TThetaMin,
                           w.TThetaMax, w.TThetaPitch);
}

void BindSettingsInPlace(nb::module_& m)
{
    m.def("_get_pen_colour", [] { return PenColour; });
    // CheckedByte throws before the assignment, so a refused value such as 256 leaves the pen as
    // it was.
    m.def(
        "_set_pen_colour", [](IntArg value) { PenColour = CheckedByte(value, "pen_colour"); },
        nb::arg("value"));
    m.def("_get_axes_on", [] { return AxesOn; });
    m.def(
        "_set_axes_on", [](bool value) { AxesOn = value; }, nb::arg("value"));
    m.def("_get_grid_on", [] { return GridOn; });
    m.def(
        "_set_grid_on", [](bool value) { GridOn = value; }, nb::arg("value"));
    m.def("_get_background_picture", [] { return BackgroundPicture; });
    m.def(
        "_set_background_picture",
        [](IntArg value) { BackgroundPicture = CheckedByte(value, "background_picture"); }, nb::arg("value"));
    m.def("_set_picture", &SetPicture, nb::arg("number"), nb::arg("picture"),
          "Copy a 64 x 128 picture into entry number (1..6) of the pictures.");
    // Only the pointer is reset; a later _set_picture fills the slot and connects it again.
    m.def(
        "_clear_picture", [](IntArg number) { Pictures[PictureSlot(number)] = nullptr; }, nb::arg("number"),
        "Empty entry number (1..6) of the pictures.");
    m.def("_get_picture", &GetPicture, nb::arg("number"),
          "A copy of picture entry number (1..6), or None when it is empty.");
}

void BindState(nb::module_& m)
{
    // State has getters only. Each call reads the variable anew, where an attribute set once at
    // import would go stale.
    m.def("_view_window", &ViewWindowFields);
    m.def("_plot_column", [] { return PlotColumn; });
    m.def("_plot_row", [] { return PlotRow; });
    m.def("_prev_plot_column", [] { return PrevPlotColumn; });
    m.def("_prev_plot_row", [] { return PrevPlotRow; });
    m.def("_text_cursor_x", [] { return TextCursorX; });
    m.def("_text_cursor_y", [] { return TextCursorY; });
}

} // namespace

void BindSettings(nb::module_& module)
{
    BindSettingsInPlace(module);
    BindState(module);
}

} // namespace calcscreen::python
