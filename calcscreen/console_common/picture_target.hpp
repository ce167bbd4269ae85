// Checks, before a run, that its pictures can later be written where they are asked for.
#pragma once

#include <calcscreen/window.hpp>

#include <filesystem>
#include <string>

namespace calcscreen {

// Empty when a picture can be written as file (beside it, then renamed over it); otherwise what is in the
// way: the name is a folder or some other non-file, its folder is missing, or nothing may be made there.
std::string PictureTargetProblem(const std::filesystem::path& file);

// Makes the snapshot folder and checks the screenshot's name; empty when both are fine, otherwise the
// message that ends the start-up.
std::string PrepareRunPictures(const ConsoleOptions& options);

} // namespace calcscreen
