// File services of the platform layer.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace calcscreen {

enum class ReadResult { Complete, TooShort, CannotOpen };

// Fill the buffer from the start of a regular file, reading no more than the buffer holds.
ReadResult ReadFilePrefix(const std::filesystem::path& file, std::span<std::uint8_t> buffer);

// The directory holding the running program's own file.
std::filesystem::path RunningProgramDirectory();

} // namespace calcscreen
