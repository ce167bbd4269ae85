// Reading font files and finding the running program's directory.
#include "files.hpp"

#include "read_loop.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    const std::size_t filled =
        FillFromReads(buffer, [fd](std::uint8_t* data, std::size_t size) { return ::read(fd, data, size); });
    ::close(fd);
    return filled == buffer.size() ? ReadResult::Complete : ReadResult::TooShort;
}

std::filesystem::path RunningProgramDirectory()
{
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return std::filesystem::current_path(error);
    }
    return program.parent_path();
}

} // namespace calcscreen
