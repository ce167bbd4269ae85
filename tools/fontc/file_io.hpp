// Reading input files whole and writing output files all at once or not at all.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace calcscreen::fontc {

std::string ReadWholeFile(const std::filesystem::path& file);
// Writes beside the target and renames into place, so a failed run leaves no partial file.
void WriteWholeFile(const std::filesystem::path& file, std::string_view contents);

} // namespace calcscreen::fontc
