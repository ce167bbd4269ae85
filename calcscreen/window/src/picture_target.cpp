// Whether a picture can be written to a path: checked at start-up, so that a run is not lost at its end.
#include "picture_target.hpp"

#include <cerrno>
#include <cstring>
#include <system_error>
#include <unistd.h>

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
    // A picture is written beside its name and renamed over it: try making such a file, and remove it.
    std::string probe = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        return std::strerror(errno);
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}

} // namespace calcscreen
