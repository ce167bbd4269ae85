// Whether pictures can be written where a run asks for them: checked at start-up, so that a run is not lost
// at its end.
#include <calcscreen/console/run_outputs.hpp>
#include <calcscreen/files/files.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace calcscreen {

namespace {

// Returns an empty string when file can be written. Folders are caught first because OutputProblem
// would refuse one without suggesting a name: for "pics" the answer here offers "pics/end.png".
std::string ScreenshotProblem(const std::filesystem::path& file)
{
    // With an error code the query does not throw; a path that cannot be examined counts as no
    // folder and goes on to OutputProblem, which gives the reason.
    std::error_code error;
    if (std::filesystem::is_directory(file, error)) {
        return "it is a folder; name a file in it, such as " + (file / "end.png").string();
    }
    return OutputProblem(file, OutputAccess::Sequential);
}

// Whether file is one of the names the snapshots take in folder (000.png, 001.png, ...).
bool SnapshotName(const std::filesystem::path& file, const std::filesystem::path& folder)
{
    const std::string name = file.filename().string();
    // Seven characters are three digits and ".png": 000.png and 1000.png match, 00.png does not.
    // The size test must come first, since it keeps name.end() - 4 inside the string.
    const bool numbered =
        name.size() >= 7 && name.ends_with(".png") && std::all_of(name.begin(), name.end() - 4, [](char c) {
            return std::isdigit(static_cast<unsigned char>(c)) != 0;
        });
    // A bare name has an empty parent, which SameOutput would never match, so "." stands in for
    // it.
    return numbered && SameOutput(file.has_parent_path() ? file.parent_path() : ".", folder);
}

} // namespace

std::string ClashingOutputs(const ConsoleOptions& options)
{
    const std::filesystem::path& record = options.recordFile;
    const std::filesystem::path& screenshot = options.screenshotFile;
    if (!record.empty() && !screenshot.empty() && SameOutput(record, screenshot)) {
        return "--record and --screenshot name the same file, " + record.string() +
               ": one would be lost; name two files";
    }
    if (!options.snapshotDirectory.empty()) {
        for (const auto& [option, file] :
             {std::pair{"--record", &record}, std::pair{"--screenshot", &screenshot}}) {
            if (!file->empty() && SnapshotName(*file, options.snapshotDirectory)) {
                return std::string(option) + " " + file->string() +
                       " is a snapshot's name in the --snapshots folder " +
                       options.snapshotDirectory.string() + ": name a file outside it, or another name";
            }
        }
    }
    return {};
}

std::string PrepareRunOutputs(const ConsoleOptions& options)
{
    // Clashes are looked for before anything is created, so a run refused here leaves no new
    // folder behind.
    if (std::string clash = ClashingOutputs(options); !clash.empty()) {
        return clash;
    }
    if (!options.snapshotDirectory.empty()) {
        std::error_code error;
        std::filesystem::create_directories(options.snapshotDirectory, error);
        if (error || !std::filesystem::is_directory(options.snapshotDirectory)) {
            return "cannot make the snapshot directory " + options.snapshotDirectory.string() + ": " +
                   (error ? error.message() : "a file of that name is in the way");
        }
        // 000.png stands for all snapshots: the probe makes and removes a temporary file beside
        // it, leaving an existing 000.png untouched.
        const std::string problem =
            OutputProblem(options.snapshotDirectory / "000.png", OutputAccess::Sequential);
        if (!problem.empty()) {
            return "cannot write snapshots into " + options.snapshotDirectory.string() + ": " + problem;
        }
    }
    // This check has to follow the folder's creation: with a new folder "shots", the screenshot
    // "shots/end.png" would otherwise be refused for a missing folder.
    if (!options.screenshotFile.empty()) {
        if (const std::string problem = ScreenshotProblem(options.screenshotFile); !problem.empty()) {
            return "cannot write the screenshot " + options.screenshotFile.string() + ": " + problem;
        }
    }
    return {};
}

} // namespace calcscreen
