// Runs of the console from Python: a run headless with its keys given as bytes, read_key and read_line
// inside it, and the run's end as the exception RunEnded (a BaseException, as SystemExit is, so that a
// program's own "except Exception" does not stop it) instead of the end of the interpreter.
#include "bindings.hpp"
#include "int_arg.hpp"
#include "system_text.hpp"

#include <calcscreen/console.hpp>

#include <nanobind/stl/filesystem.h>
#include <nanobind/stl/optional.h>
#include <nanobind/stl/string.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace nb = nanobind;

namespace calcscreen::python {

namespace {

PyObject* RunEndedType = nullptr; // the package's RunEnded, given by its __init__.py; kept to the end
bool RunOpen = false;             // a run opened here has not ended yet

void SetRunEnded(nb::handle type) { RunEndedType = type.inc_ref().ptr(); }

// The run's end as the Python exception, with its exit code and the reason the run gave.
[[noreturn]] void RaiseRunEnded(const RunEnded& end)
{
    RunOpen = false;
    const nb::object error = nb::handle(RunEndedType)(end.ExitCode(), SystemText(end.what()));
    PyErr_SetObject(RunEndedType, error.ptr());
    throw nb::python_error();
}

template <typename Call> auto InRun(Call call)
{
    try {
        return call();
    } catch (const RunEnded& end) {
        RaiseRunEnded(end);
    }
}

// The keys are read only inside a run: outside one the library would end the program.
void RequireRun(const char* what)
{
    if (!RunOpen) {
        throw std::runtime_error(
            std::string(what) + "() reads the keys of a run: call it inside a program given to run_headless");
    }
}

void Open(const std::string& programName, nb::bytes keys, std::optional<std::filesystem::path> snapshots,
          std::optional<std::filesystem::path> screenshot, std::optional<std::filesystem::path> record,
          IntArg frameDelay, bool aspect)
{
    for (const auto& [name, value] : {std::pair{"snapshots", &snapshots},
                                      std::pair{"screenshot", &screenshot}, std::pair{"record", &record}}) {
        if (value->has_value() && (*value)->empty()) {
            throw nb::value_error((std::string(name) + " must name a file or folder, not be empty").c_str());
        }
    }
    ConsoleOptions options;
    options.programName = programName;
    options.headless = true;
    options.keys = std::string(keys.c_str(), keys.size());
    options.endByException = true;
    options.snapshotDirectory = snapshots.value_or(std::filesystem::path());
    options.screenshotFile = screenshot.value_or(std::filesystem::path());
    options.recordFile = record.value_or(std::filesystem::path());
    options.frameDelayMilliseconds = CheckedInt<unsigned>(frameDelay, "frame_delay", 20U, 655350U);
    options.aspect = aspect;
    if (RunOpen) {
        throw std::runtime_error("run_headless() is already running a program");
    }
    InRun([&] { OpenConsole(options); });
    RunOpen = true;
}

int ReadKeyInRun()
{
    RequireRun("read_key");
    return InRun([] { return static_cast<int>(ReadKey()); });
}

nb::bytes ReadLineInRun()
{
    RequireRun("read_line");
    const std::string line = InRun([] { return ReadLine(); });
    return nb::bytes(line.data(), line.size());
}

void CloseInRun()
{
    InRun([] { CloseConsole(); });
    RunOpen = false;
}

} // namespace

void BindConsole(nb::module_& module)
{
    module.def("_set_run_ended", &SetRunEnded, nb::arg("type"), "The exception the run's end raises.");
    module.def("_open_console", &Open, nb::arg("program_name"), nb::arg("keys"), nb::arg("snapshots").none(),
               nb::arg("screenshot").none(), nb::arg("record").none(), nb::arg("frame_delay"),
               nb::arg("aspect"), "Start a headless run of the console with its keys from bytes.");
    module.def(
        "read_key", &ReadKeyInRun,
        "Wait for the next key of the run and return its code; a key without a character gives 0, then its "
        "scan code on the next read. Only inside run_headless; the end of the keys ends the run.");
    module.def("_read_line", &ReadLineInRun, "The next line of the run, up to Enter, as bytes.");
    module.def("_close_console", &CloseInRun, "End the run normally.");
}

} // namespace calcscreen::python
