// Whether pictures can be written where a run asks for them: checked at start-up, so that a run is not lost
// at its end.
#include "picture_target.hpp"

#include "files.hpp"

#include <cstdio>
#include <system_error>

namespace calcscreen {

std::string PictureTargetProblem(const std::filesystem::path& file)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (fs::is_directory(status)) {
        return "it is a folder; name a file in it, such as " + (file / "end.png").string();
    }
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        return "it is no regular file, and a picture would replace it";
    }
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const fs::file_status folderStatus = fs::status(folder, error);
    if (!fs::exists(folderStatus)) {
        return "the folder " + folder.string() + " does not exist";
    }
    if (!fs::is_directory(folderStatus)) {
        return folder.string() + " is no folder";
    }
    // A picture is written beside its name and renamed over it: make such a file, and remove it.
    TemporaryFile probe;
    if (const std::error_code made = CreateTemporaryBeside(file, probe)) {
        return made.message();
    }
    std::fclose(probe.stream);
    Discard(probe);
    return {};
}

std::string PrepareRunPictures(const ConsoleOptions& options)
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
        if (const std::string problem = PictureTargetProblem(options.screenshotFile); !problem.empty()) {
            return "cannot write the screenshot " + options.screenshotFile.string() + ": " + problem;
        }
    }
    return {};
}

} // namespace calcscreen
