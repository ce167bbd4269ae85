// Checks, before a run, that a picture can later be written where it is asked for.
#pragma once

#include <filesystem>
#include <string>

namespace calcscreen {

// Empty when a picture can be written as file (beside it, then renamed over it); otherwise what is in the
// way: the name is a folder or some other non-file, its folder is missing, or nothing may be made there.
std::string PictureTargetProblem(const std::filesystem::path& file);

} // namespace calcscreen
