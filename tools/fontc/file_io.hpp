// Input and output files of fontc: "-" is standard input or output, and every output is written all at
// once or not at all.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace calcscreen::fontc {

// "-" for standard input or output.
inline constexpr std::string_view StandardStream = "-";

// The name to use in messages: "<stdin>" for "-".
std::string InputName(const std::string& name);

std::string ReadWholeFile(const std::filesystem::path& file);
// Reads a file, or standard input for "-".
std::string ReadInput(const std::string& name);

// Writes beside the target and renames into place, so a failed run leaves no partial file. A link is
// followed, so that the file it points to gets the new contents and the link stays.
void WriteWholeFile(const std::filesystem::path& file, std::string_view contents);
// Writes a file, or standard output for "-".
void WriteOutput(const std::string& name, std::string_view contents);

// Throws Error when output names the same file as input, also through links or other paths.
void RefuseSameFile(const std::string& input, const std::string& output, std::string_view what);

} // namespace calcscreen::fontc
