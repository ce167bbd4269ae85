// Input and output files of fontc: "-" is standard input or output, and every output is written all at
// once or not at all.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace calcscreen::fontc {

// "-" for standard input or output.
inline constexpr std::string_view StandardStream = "-";

// The most fontc reads of a font source or a BDF font: far above any real font, so that an endless input (a
// device, a runaway pipe) ends with a message instead of taking all memory.
inline constexpr std::size_t MaxTextBytes = 64 * 1024 * 1024;

// The name to use in messages: "<stdin>" for "-".
std::string InputName(const std::string& name);

// A file, or standard input for "-", read only as far as it is asked to. Opening a FIFO waits for its
// writer, as reading one always does.
class Input {
  public:
    // Throws Error when the input cannot be opened.
    explicit Input(const std::string& name);
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Reads on until Bytes() holds count bytes or the input has ended; throws Error when a read fails.
    void ReadTo(std::size_t count);
    // Reads all that is left, at most MaxTextBytes in all; throws Error, naming the bound, when there is
    // more.
    void ReadText();

    const std::string& Bytes() const { return bytes_; }
    // The bytes read, moved out.
    std::string TakeBytes() { return std::move(bytes_); }
    bool Ended() const { return ended_; }
    // The whole input's size in bytes when it is known: all of it read, or the size of a regular file.
    std::optional<std::uintmax_t> Size() const;

  private:
    std::string name_; // as in messages
    std::FILE* file_ = nullptr;
    bool ownFile_ = false;
    std::string bytes_;
    bool ended_ = false;
    std::optional<std::uintmax_t> fileSize_;
};

// All of a font source or BDF font, at most MaxTextBytes.
std::string ReadTextInput(const std::string& name);

// Writes beside the target and renames into place, so a failed run leaves no partial file. A link is
// followed, so that the file it points to gets the new contents and the link stays.
void WriteWholeFile(const std::filesystem::path& file, std::string_view contents);
// Writes a file, or standard output for "-".
void WriteOutput(const std::string& name, std::string_view contents);

// Throws Error when output names the same file as input, also through links or other paths.
void RefuseSameFile(const std::string& input, const std::string& output, std::string_view what);

} // namespace calcscreen::fontc
