// Whether pictures can be written where a run asks for them: checked at start-up, so that a run is not lost
// at its end.
#include "run_outputs.hpp"

#include <calcscreen/files/files.hpp>

#include <filesystem>
#include <system_error>

namespace calcscreen {

namespace {

std::string ScreenshotProblem(const std::filesystem::path& file)
{
    std::error_code error;
    if (std::filesystem::is_directory(file, error)) {
        return "it is a folder; name a file in it, such as " + (file / "end.png").string();
    }
    return OutputProblem(file, OutputAccess::Sequential);
}

} // namespace

std::string PrepareRunOutputs(const ConsoleOptions& options)
{
    if (!options.snapshotDirectory.empty()) {
        std::error_code error;
        std::filesystem::create_directories(options.snapshotDirectory, error);
        if (error || !std::filesystem::is_directory(options.snapshotDirectory)) {
            return "cannot make the snapshot directory " + options.snapshotDirectory.string() + ": " +
                   (error ? error.message() : "a file of that name is in the way");
        }
    }
    if (!options.screenshotFile.empty()) {
        if (const std::string problem = ScreenshotProblem(options.screenshotFile); !problem.empty()) {
            return "cannot write the screenshot " + options.screenshotFile.string() + ": " + problem;
        }
    }
    return {};
}

} // namespace calcscreen
