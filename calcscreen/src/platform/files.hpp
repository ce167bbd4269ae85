// File services of the platform layer: one implementation per operating system (files_posix.cpp,
// files_windows.cpp).
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <system_error>

namespace calcscreen {

enum class ReadResult { Complete, TooShort, CannotOpen };

// Fill the buffer from the start of a regular file, reading no more than the buffer holds. Opening never
// waits (a FIFO or a device is no font file).
ReadResult ReadFilePrefix(const std::filesystem::path& file, std::span<std::uint8_t> buffer);

// The directory holding the running program's own file.
std::filesystem::path RunningProgramDirectory();

// A new file beside its target, written whole and then renamed over the target, so that no reader ever
// sees half a file.
struct TemporaryFile {
    std::FILE* stream = nullptr;
    std::filesystem::path path;
    int descriptor = -1;
};

// Creates a new, private file in target's directory.
std::error_code CreateTemporaryBeside(const std::filesystem::path& target, TemporaryFile& file);

// Flushes the stream, forces the bytes to the disk and closes the stream; the first failure is returned,
// and the stream is closed either way.
std::error_code SyncAndClose(TemporaryFile& file);

// Gives the closed file the permissions of a newly created one and renames it over target.
std::error_code ReplaceWith(const TemporaryFile& file, const std::filesystem::path& target);

// Removes the temporary file after a failure (its stream closed).
void Discard(const TemporaryFile& file);

} // namespace calcscreen
