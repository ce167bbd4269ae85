// Fuzz harness for the font loader: the input makes each of the three font files a regular file of any
// length and contents, or something that is no font file (missing, a directory, a FIFO, a device, a huge
// sparse file, a file whose reads fail, a dangling link), in a directory that may itself be missing. The
// loader must give the message of the first font that fails, in order, fill the buffers of those before it
// from their files' first bytes, and never block or read past what it needs.
#include "fuzz_input.hpp"
#include "state.hpp"
#include <calcscreen/files/files.hpp>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace calcscreen;
using calcscreen::fuzz::FuzzInput;
using calcscreen::fuzz::Scramble;

constexpr auto CallLimit = std::chrono::seconds(2);
constexpr off_t HugeSize = off_t{10} << 30; // 10 GiB, sparse

std::filesystem::path Scratch;

enum class Kind { Regular, Missing, Directory, Fifo, Device, Huge, FailingReads, DanglingLink };

struct FontFile {
    const char* name;
    std::size_t size;
    std::uint8_t* buffer;
};

struct Made {
    Kind kind = Kind::Missing;
    std::vector<std::uint8_t> contents; // the first bytes a reader sees
};

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "calcscreen font fuzz: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

void Require(bool condition, const std::string& what)
{
    if (!condition) {
        Fail(what);
    }
}

void WriteAll(int fd, const std::vector<std::uint8_t>& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        Require(wrote > 0, "cannot write a scratch file");
        done += static_cast<std::size_t>(wrote);
    }
}

// A few bytes straight from the input, the rest scrambled from a seed the input gives.
std::vector<std::uint8_t> Contents(FuzzInput& in, std::size_t length)
{
    std::vector<std::uint8_t> bytes(length);
    const std::size_t literal = in.Byte();
    Scramble scramble(in.Word());
    for (std::size_t i = 0; i < length; ++i) {
        bytes[i] = i < literal ? in.Byte() : scramble.Next();
    }
    return bytes;
}

std::size_t PickLength(FuzzInput& in, std::size_t size)
{
    switch (in.Byte() % 8) {
    case 0:
        return size - 1;
    case 1:
        return size;
    case 2:
        return size + 1;
    case 3:
        return 0;
    case 4:
        return 1;
    default:
        return in.Word() % 6000U;
    }
}

Made MakeFile(FuzzInput& in, const std::filesystem::path& path, std::size_t size)
{
    Made made;
    const std::uint8_t choice = in.Byte();
    made.kind = choice < 160 ? Kind::Regular : static_cast<Kind>(1 + choice % 7);
    switch (made.kind) {
    case Kind::Regular:
    case Kind::Huge: {
        made.contents = Contents(in, made.kind == Kind::Huge ? size : PickLength(in, size));
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        Require(fd >= 0, "cannot create a scratch file");
        WriteAll(fd, made.contents);
        if (made.kind == Kind::Huge) {
            Require(::ftruncate(fd, HugeSize) == 0, "cannot make a sparse file");
        }
        ::close(fd);
        break;
    }
    case Kind::Missing:
        break;
    case Kind::Directory:
        std::filesystem::create_directory(path);
        break;
    case Kind::Fifo:
        Require(::mkfifo(path.c_str(), 0644) == 0, "cannot make a FIFO");
        break;
    case Kind::Device:
        std::filesystem::create_symlink(in.Flag() ? "/dev/zero" : "/dev/null", path);
        break;
    case Kind::FailingReads:
        // A regular file whose first read fails: the start of this process's memory is not mapped.
        std::filesystem::create_symlink("/proc/self/mem", path);
        break;
    case Kind::DanglingLink:
        std::filesystem::create_symlink(in.Flag() ? "nowhere" : path.filename(), path);
        break;
    }
    return made;
}

// What ReadFilePrefix must give for a file, reading into a buffer of the given size.
ReadResult Expected(const Made& made, std::size_t size)
{
    switch (made.kind) {
    case Kind::Regular:
        return made.contents.size() >= size ? ReadResult::Complete : ReadResult::TooShort;
    case Kind::Huge:
        return ReadResult::Complete;
    case Kind::FailingReads:
        return size == 0 ? ReadResult::Complete : ReadResult::TooShort;
    default:
        return ReadResult::CannotOpen;
    }
}

bool PrefixMatches(const Made& made, const std::uint8_t* buffer, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t expected = i < made.contents.size() ? made.contents[i] : 0;
        if (buffer[i] != expected) {
            return false;
        }
    }
    return true;
}

std::string Message(ReadResult result, const char* name)
{
    return result == ReadResult::TooShort ? std::string("Fontfile too short: ") + name
                                          : std::string("File not found: ") + name;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    std::string directory = (base / "calcscreen-font-fuzz-XXXXXX").string();
    if (::mkdtemp(directory.data()) == nullptr) {
        std::perror("calcscreen font fuzz: mkdtemp");
        std::abort();
    }
    Scratch = directory;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(Scratch, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    const std::filesystem::path directory = Scratch / "fonts";
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);

    // The directory itself: present, missing, or a plain file.
    const std::uint8_t where = in.Byte();
    const bool usable = where >= 16;
    if (usable) {
        std::filesystem::create_directory(directory);
    } else if (where < 8) {
        const int fd = ::open(directory.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        ::close(fd);
    }

    std::array<FontFile, 3> fonts = {{
        {"textfont.fnt", TextFontSize, State.fonts.text.data()},
        {"matrix.fnt", MatrixFontSize, State.fonts.matrix.data()},
        {"grtext.fnt", GraphTextFontSize, State.fonts.graphText.data()},
    }};
    std::array<Made, 3> made{};
    if (usable) {
        for (std::size_t i = 0; i < fonts.size(); ++i) {
            made[i] = MakeFile(in, directory / fonts[i].name, fonts[i].size);
        }
    }

    // The lower layer alone, with a buffer of some size.
    const std::size_t probe = in.Byte() % 3;
    static constexpr std::size_t ProbeSizes[] = {0, 1, 208, 2048, 4096};
    const std::size_t probeSize = ProbeSizes[in.Byte() % 5];
    std::vector<std::uint8_t> probeBuffer(probeSize);
    auto started = std::chrono::steady_clock::now();
    const ReadResult probed = ReadFilePrefix(directory / fonts[probe].name, probeBuffer);
    Require(std::chrono::steady_clock::now() - started < CallLimit, "ReadFilePrefix did not return in time");
    Require(probed == Expected(made[probe], probeSize),
            std::string("ReadFilePrefix gives the wrong result for ") + fonts[probe].name);
    if (probed == ReadResult::Complete) {
        Require(PrefixMatches(made[probe], probeBuffer.data(), probeSize),
                "ReadFilePrefix read the wrong bytes");
    }

    // The whole loader.
    started = std::chrono::steady_clock::now();
    const std::string message = LoadFontsMessage(directory);
    Require(std::chrono::steady_clock::now() - started < CallLimit,
            "LoadFontsMessage did not return in time");
    std::string expected;
    for (std::size_t i = 0; i < fonts.size() && expected.empty(); ++i) {
        const ReadResult result = Expected(made[i], fonts[i].size);
        if (result != ReadResult::Complete) {
            expected = Message(result, fonts[i].name);
            break;
        }
        Require(PrefixMatches(made[i], fonts[i].buffer, fonts[i].size),
                std::string("font buffer does not hold the first bytes of ") + fonts[i].name);
    }
    Require(message == expected, "message \"" + message + "\", expected \"" + expected + "\"");
    return 0;
}
