// Reading font files, the running program's directory and whole-file writes, on POSIX systems.
#include "files.hpp"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace calcscreen {

namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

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

std::filesystem::path RunningProgramDirectory()
{
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return std::filesystem::current_path(error);
    }
    return program.parent_path();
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
    if (std::fflush(file.stream) != 0 || ::fsync(file.descriptor) != 0) {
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
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::chmod(file.path.c_str(), 0666 & ~mask) != 0 ||
        std::rename(file.path.c_str(), target.c_str()) != 0) {
        return LastError();
    }
    return {};
}

void Discard(const TemporaryFile& file) { ::unlink(file.path.c_str()); }

} // namespace calcscreen
