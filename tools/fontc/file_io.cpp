// File input and output for fontc.
#include "file_io.hpp"
#include "font.hpp"

#include <calcscreen/files/files.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

namespace calcscreen::fontc {

std::string InputName(const std::string& name) { return name == StandardStream ? "<stdin>" : name; }

namespace {

// Bytes asked of the C library at a time.
constexpr std::size_t ReadChunk = 64 * 1024;

// The division rounds down, which is exact for MaxTextBytes: 67108864 gives "64 MB".
std::string MegaBytes(std::size_t bytes) { return std::to_string(bytes / (1024 * 1024)) + " MB"; }

} // namespace

Input::Input(const std::string& name) : name_(InputName(name))
{
    if (name == StandardStream) {
        // Tested before stdin is used, so a closed standard input gets a clear message.
        if (StandardInputWasClosed()) {
            throw Error("cannot read standard input: it is closed");
        }
        file_ = stdin;
        return;
    }
    std::error_code error;
    // With an error code this does not throw: a missing file passes both tests below and is
    // reported by fopen.
    const auto status = std::filesystem::status(name, error);
    // On Linux fopen opens a directory for reading and only the later read fails, so it is refused
    // here.
    if (std::filesystem::is_directory(status)) {
        throw Error("cannot read " + name + ": it is a directory");
    }
    // Pipes and devices have no meaningful size, so fileSize_ stays empty for them.
    if (std::filesystem::is_regular_file(status)) {
        const auto size = std::filesystem::file_size(name, error);
        if (!error) {
            fileSize_ = size;
        }
    }
    errno = 0;
    file_ = std::fopen(name.c_str(), "rb");
    if (file_ == nullptr) {
        throw Error("cannot read " + name + ": " + std::strerror(errno));
    }
    // Stays false for stdin, which the destructor must not close.
    ownFile_ = true;
}

Input::~Input()
{
    if (ownFile_) {
        std::fclose(file_);
    }
}

// The count is a total, not an addition, so repeated calls continue where the last one stopped. A
// count of 100000 takes reads of 65536 and 34464 bytes.
void Input::ReadTo(std::size_t count)
{
    while (!ended_ && bytes_.size() < count) {
        const std::size_t have = bytes_.size();
        const std::size_t want = std::min(ReadChunk, count - have);
        bytes_.resize(have + want);
        errno = 0;
        const std::size_t got = std::fread(bytes_.data() + have, 1, want, file_);
        // Cuts off the part that fread did not fill, also before an error is thrown.
        bytes_.resize(have + got);
        // fread returns less than asked only at the end or on an error, and ferror tells which.
        if (got < want) {
            if (std::ferror(file_) != 0) {
                // The C standard does not require fread to set errno, hence the fallback text.
                const std::string cause = errno != 0 ? std::strerror(errno) : "a read failed";
                throw Error("cannot read " + (file_ == stdin ? std::string("standard input") : name_) + ": " +
                            cause);
            }
            ended_ = true;
        }
    }
}

void Input::ReadText()
{
    // The one extra byte tells an input of exactly MaxTextBytes, which is accepted, from a larger
    // one.
    ReadTo(MaxTextBytes + 1);
    if (bytes_.size() > MaxTextBytes) {
        throw Error(name_ + " is larger than " + MegaBytes(MaxTextBytes) +
                    ", the most fontc reads of a font source or a BDF font (real ones are far smaller)");
    }
}

std::optional<std::uintmax_t> Input::Size() const
{
    if (ended_) {
        return bytes_.size();
    }
    // A recorded size no larger than what was read proves nothing before the end is seen: the file
    // may have grown, or report 0 as files in /proc do.
    if (fileSize_ && *fileSize_ > bytes_.size()) {
        return fileSize_;
    }
    return std::nullopt;
}

std::string ReadTextInput(const std::string& name)
{
    Input input(name);
    input.ReadText();
    return input.TakeBytes();
}

void WriteWholeFile(const std::filesystem::path& path, std::string_view contents)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(contents.data());
    // Qualified to reach the file layer's function; the plain name would find this one.
    if (const std::string problem = calcscreen::WriteWholeFile(path, {bytes, contents.size()});
        !problem.empty()) {
        throw Error("cannot write " + path.string() + ": " + problem);
    }
}

void WriteOutput(const std::string& name, std::string_view contents)
{
    if (name != StandardStream) {
        WriteWholeFile(name, contents);
        return;
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(contents.data());
    if (const std::string problem = WriteStandardOutput({bytes, contents.size()}); !problem.empty()) {
        throw Error("cannot write standard output: " + problem);
    }
}

void RefuseSameFile(const std::string& input, const std::string& output, std::string_view what)
{
    // "-" is a stream here, not a path to compare.
    if (input == StandardStream || output == StandardStream) {
        return;
    }
    std::error_code error;
    // Compares the files themselves, so links and differing paths are recognised. An output that
    // does not exist yet gives false or an error, and neither refuses.
    if (std::filesystem::equivalent(input, output, error) && !error) {
        throw Error("the output " + output + " is the " + std::string(what) + " " + input +
                    "; name another output file");
    }
}

} // namespace calcscreen::fontc
