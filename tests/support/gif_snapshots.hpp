// A recording against the snapshots of the same run: frame k, as a viewer composes it, is snapshot k
// (DIR/000.png, 001.png, ...).
#pragma once

#include "gif_read.hpp"

#include <filesystem>
#include <string>

namespace calcscreen::test {

// DIR/000.png for 0, DIR/001.png for 1, ...
std::string SnapshotName(std::size_t n);

// Empty when the recording has as many frames as the folder has snapshots and each frame has its
// snapshot's indices, colours and colour table; otherwise the first difference, in words.
std::string DifferenceFromSnapshots(const Gif& gif, const std::filesystem::path& snapshots);

} // namespace calcscreen::test
