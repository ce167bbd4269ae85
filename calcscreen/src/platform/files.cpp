// Reading font files and finding the running program's directory.
#include "files.hpp"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace calcscreen {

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
    std::size_t filled = 0;
    while (filled < buffer.size()) {
        const ssize_t got = ::read(fd, buffer.data() + filled, buffer.size() - filled);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    ::close(fd);
    return filled == buffer.size() ? ReadResult::Complete : ReadResult::TooShort;
}

#ifdef __EMSCRIPTEN__
// The program is a script: under node the directory of its .js file on the real file system, in a page
// the root of the packed file system.
EM_JS(char*, calcscreen_program_directory, (), {
    var directory =
        (typeof process == 'object' && typeof scriptDirectory == 'string') ? scriptDirectory : '/';
    var size = lengthBytesUTF8(directory) + 1;
    var text = _malloc(size);
    stringToUTF8(directory, text, size);
    return text;
});

std::filesystem::path RunningProgramDirectory()
{
    char* text = calcscreen_program_directory();
    std::filesystem::path directory = text;
    std::free(text);
    return directory;
}
#else
std::filesystem::path RunningProgramDirectory()
{
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return std::filesystem::current_path(error);
    }
    return program.parent_path();
}
#endif

} // namespace calcscreen
