// Reading font files, the running program's directory and outputs, on POSIX systems.
#include <calcscreen/files/files.hpp>
#include <calcscreen/files/read_loop.hpp>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <cstdlib>
#include <emscripten/emscripten.h>
#endif

namespace calcscreen {

namespace {

std::string LastError() { return std::strerror(errno); }

// The bytes on the disk before the rename makes them the file. Emscripten's fsync suspends the program
// (it is written for persistent browser storage), which a program already suspended for keys cannot nest;
// its file systems are in memory or node's, whose writes are done when they return.
int SyncToDisk([[maybe_unused]] int fd)
{
#ifdef __EMSCRIPTEN__
    return 0;
#else
    return ::fsync(fd);
#endif
}

// The process's file creation mask. Emscripten's starts as 0777 and is no user's setting (node's own is
// not consulted): a file made through it would have no permissions at all, so the usual 022 stands in.
mode_t CreationMask()
{
#ifdef __EMSCRIPTEN__
    return 022;
#else
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
#endif
}

} // namespace

ReadResult ReadFilePrefix(const std::filesystem::path& file, std::span<std::uint8_t> buffer)
{
    // Non-blocking, so that a FIFO cannot stall the open; only regular files are font files.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return ReadResult::CannotOpen;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return ReadResult::CannotOpen;
    }
    const std::size_t filled =
        FillFromReads(buffer, [fd](std::uint8_t* data, std::size_t size) { return ::read(fd, data, size); });
    ::close(fd);
    return filled == buffer.size() ? ReadResult::Complete : ReadResult::TooShort;
}

std::filesystem::path RunningProgramDirectory()
{
#ifdef __EMSCRIPTEN__
    // The program is a script: under node the directory of its .js file on the real file system, in a page
    // the root of the packed file system. (Inline JavaScript, not a named function: the library may be
    // linked twice over, once with each arithmetic type.)
    char* text = reinterpret_cast<char*>(static_cast<std::uintptr_t>(EM_ASM_INT({
        var directory =
            (typeof process == 'object' && typeof scriptDirectory == 'string') ? scriptDirectory : '/';
        var size = lengthBytesUTF8(directory) + 1;
        var text = _malloc(size);
        stringToUTF8(directory, text, size);
        return text;
    })));
    std::filesystem::path directory = text;
    std::free(text);
    return directory;
#else
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return std::filesystem::current_path(error);
    }
    return program.parent_path();
#endif
}

namespace {

// What a name leads to once its symbolic links are followed.
enum class TargetKind { Missing, Regular, Folder, Special };
struct Target {
    std::filesystem::path path;
    TargetKind kind = TargetKind::Missing;
};

std::string Resolve(const std::filesystem::path& name, Target& target)
{
    std::filesystem::path path = name;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0) {
            if (errno != ENOENT && errno != ENOTDIR) {
                return LastError();
            }
            target = {path, TargetKind::Missing};
            return {};
        }
        if (!S_ISLNK(info.st_mode)) {
            target = {path, S_ISREG(info.st_mode)   ? TargetKind::Regular
                            : S_ISDIR(info.st_mode) ? TargetKind::Folder
                                                    : TargetKind::Special};
            return {};
        }
        std::string link(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
        const ssize_t length = ::readlink(path.c_str(), link.data(), link.size());
        if (length < 0) {
            return LastError();
        }
        link.resize(static_cast<std::size_t>(length));
        const std::filesystem::path next = link;
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return std::strerror(ELOOP);
}

std::filesystem::path FolderOf(const std::filesystem::path& path)
{
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

// Why the folder a new file would go into cannot take one, when that is the reason a file cannot be made.
std::string FolderProblem(const std::filesystem::path& path)
{
    const std::filesystem::path folder = FolderOf(path);
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) {
        return errno == ENOENT ? "the folder " + folder.string() + " does not exist" : std::string();
    }
    return S_ISDIR(info.st_mode) ? std::string() : folder.string() + " is no folder";
}

std::string ProblemOf(const Target& target, OutputAccess access)
{
    if (target.kind == TargetKind::Folder) {
        return "it is a folder";
    }
    if (target.kind == TargetKind::Special && access == OutputAccess::Seekable) {
        return "it is a device or a FIFO, which this file cannot be written into: it goes back over what it "
               "wrote";
    }
    return {};
}

mode_t NewFileMode() { return 0666 & ~CreationMask(); }

std::string MakeTemporaryBeside(const std::filesystem::path& target, OutputFile& file)
{
    std::string name = (FolderOf(target) / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        const std::string error = LastError();
        const std::string folder = FolderProblem(target);
        return folder.empty() ? error : folder;
    }
    file.descriptor = fd;
    file.temporary = name;
    return {};
}

// Writes all bytes, at the end or at *offset; 0 when written, otherwise the error. Async-signal-safe.
int WriteAll(int fd, std::span<const std::uint8_t> bytes, const std::uint64_t* offset) noexcept
{
    std::uint64_t at = offset != nullptr ? *offset : 0;
    while (!bytes.empty()) {
        const ssize_t written = offset != nullptr
                                    ? ::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(at))
                                    : ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return written < 0 ? errno : ENOSPC;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
        at += static_cast<std::uint64_t>(written);
    }
    return 0;
}

std::string Message(int error) { return error == 0 ? std::string() : std::strerror(error); }

} // namespace

std::string OutputProblem(const std::filesystem::path& name, OutputAccess access)
{
    Target target;
    if (std::string problem = Resolve(name, target); !problem.empty()) {
        return problem;
    }
    if (std::string problem = ProblemOf(target, access); !problem.empty()) {
        return problem;
    }
    if (target.kind == TargetKind::Special) {
        return ::access(target.path.c_str(), W_OK) == 0 ? std::string() : LastError();
    }
    OutputFile probe;
    probe.target = target.path;
    if (std::string problem = MakeTemporaryBeside(target.path, probe); !problem.empty()) {
        return problem;
    }
    DiscardOutput(probe);
    return {};
}

std::string OpenOutput(const std::filesystem::path& name, OutputAccess access, OutputFile& file)
{
    DiscardOutput(file);
    file = {};
    Target target;
    if (std::string problem = Resolve(name, target); !problem.empty()) {
        return problem;
    }
    if (std::string problem = ProblemOf(target, access); !problem.empty()) {
        return problem;
    }
    file.target = target.path;
    file.mode = NewFileMode();
    if (target.kind == TargetKind::Special) {
        // Written straight: a device or FIFO is never replaced by a file.
        const int fd = ::open(target.path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            return LastError();
        }
        file.descriptor = fd;
        return {};
    }
    return MakeTemporaryBeside(target.path, file);
}

std::string WriteOutput(OutputFile& file, std::span<const std::uint8_t> bytes)
{
    return Message(WriteAll(file.descriptor, bytes, nullptr));
}

std::string WriteOutputAt(OutputFile& file, std::uint64_t offset, std::span<const std::uint8_t> bytes)
{
    return Message(WriteAll(file.descriptor, bytes, &offset));
}

std::string TruncateOutput(OutputFile& file, std::uint64_t size)
{
    return TruncateOutputFromSignal(file, size) ? std::string() : LastError();
}

bool WriteOutputAtFromSignal(OutputFile& file, std::uint64_t offset,
                             std::span<const std::uint8_t> bytes) noexcept
{
    return WriteAll(file.descriptor, bytes, &offset) == 0;
}

bool TruncateOutputFromSignal(OutputFile& file, std::uint64_t size) noexcept
{
    return ::ftruncate(file.descriptor, static_cast<off_t>(size)) == 0;
}

std::string CommitOutput(OutputFile& file)
{
    std::string problem;
    if (!file.temporary.empty() && (SyncToDisk(file.descriptor) != 0 ||
                                    ::fchmod(file.descriptor, static_cast<mode_t>(file.mode)) != 0)) {
        problem = LastError();
    }
    if (::close(file.descriptor) != 0 && problem.empty()) {
        problem = LastError();
    }
    file.descriptor = -1;
    if (problem.empty() && !file.temporary.empty() &&
        std::rename(file.temporary.c_str(), file.target.c_str()) != 0) {
        problem = LastError();
    }
    if (!problem.empty()) {
        DiscardOutput(file);
        return problem;
    }
    file.temporary.clear();
    return {};
}

void CommitOutputFromSignal(OutputFile& file) noexcept
{
    if (!file.open()) {
        return;
    }
    const bool kept =
        file.temporary.empty() ||
        (SyncToDisk(file.descriptor) == 0 && ::fchmod(file.descriptor, static_cast<mode_t>(file.mode)) == 0);
    ::close(file.descriptor);
    file.descriptor = -1;
    if (!file.temporary.empty() && (!kept || ::rename(file.temporary.c_str(), file.target.c_str()) != 0)) {
        ::unlink(file.temporary.c_str());
    }
}

void DiscardOutput(OutputFile& file) noexcept
{
    if (file.descriptor >= 0) {
        ::close(file.descriptor);
        file.descriptor = -1;
    }
    if (!file.temporary.empty()) {
        ::unlink(file.temporary.c_str());
        file.temporary.clear();
    }
}

} // namespace calcscreen
