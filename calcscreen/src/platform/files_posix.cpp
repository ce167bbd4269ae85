// Reading font files, the running program's directory and whole-file writes, on POSIX systems.
#include "files.hpp"
#include "read_loop.hpp"

#include <cerrno>
#include <cstdint>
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

std::error_code LastError() { return {errno, std::generic_category()}; }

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

std::error_code CreateTemporaryBeside(const std::filesystem::path& target, TemporaryFile& file)
{
    const std::filesystem::path directory = target.has_parent_path() ? target.parent_path() : ".";
    std::string name = (directory / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        return LastError();
    }
    std::FILE* stream = ::fdopen(fd, "wb");
    if (stream == nullptr) {
        const std::error_code error = LastError();
        ::close(fd);
        ::unlink(name.c_str());
        return error;
    }
    file = {stream, name, fd};
    return {};
}

std::error_code SyncAndClose(TemporaryFile& file)
{
    errno = 0;
    std::error_code error;
    if (std::fflush(file.stream) != 0 || SyncToDisk(file.descriptor) != 0) {
        error = LastError();
    }
    if (std::fclose(file.stream) != 0 && !error) {
        error = LastError();
    }
    file.stream = nullptr;
    return error;
}

std::error_code ReplaceWith(const TemporaryFile& file, const std::filesystem::path& target)
{
    // mkstemp makes the file private; give it the permissions a newly created file would have.
    if (::chmod(file.path.c_str(), 0666 & ~CreationMask()) != 0 ||
        std::rename(file.path.c_str(), target.c_str()) != 0) {
        return LastError();
    }
    return {};
}

void Discard(const TemporaryFile& file) { ::unlink(file.path.c_str()); }

} // namespace calcscreen
