// Reading font files, the running program's directory and whole-file writes, on Windows. Paths go to the
// system as wide characters, so that any name the file system holds works.
#include "files.hpp"

#include <windows.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <string>
#include <sys/stat.h>

namespace calcscreen {

namespace {

std::error_code SystemError() { return {static_cast<int>(::GetLastError()), std::system_category()}; }
std::error_code CrtError() { return {errno, std::generic_category()}; }

} // namespace

ReadResult ReadFilePrefix(const std::filesystem::path& file, std::span<std::uint8_t> buffer)
{
    // A directory does not open without backup semantics; pipes and devices open but are no disk files.
    const HANDLE handle = ::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return ReadResult::CannotOpen;
    }
    if (::GetFileType(handle) != FILE_TYPE_DISK) {
        ::CloseHandle(handle);
        return ReadResult::CannotOpen;
    }
    std::size_t filled = 0;
    while (filled < buffer.size()) {
        DWORD got = 0;
        const DWORD wanted = static_cast<DWORD>(buffer.size() - filled);
        if (!::ReadFile(handle, buffer.data() + filled, wanted, &got, nullptr) || got == 0) {
            break;
        }
        filled += got;
    }
    ::CloseHandle(handle);
    return filled == buffer.size() ? ReadResult::Complete : ReadResult::TooShort;
}

std::filesystem::path RunningProgramDirectory()
{
    // The module's own path, in a buffer grown until the name fits.
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) {
            std::error_code error;
            return std::filesystem::current_path(error);
        }
        if (length < name.size()) {
            name.resize(length);
            return std::filesystem::path(name).parent_path();
        }
        name.resize(name.size() * 2);
    }
}

std::error_code CreateTemporaryBeside(const std::filesystem::path& target, TemporaryFile& file)
{
    const std::filesystem::path directory = target.has_parent_path() ? target.parent_path() : ".";
    // A name no other file has: the process id and a counter, created exclusively, tried until one is free.
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const std::wstring suffix =
            L"." + std::to_wstring(::GetCurrentProcessId()) + L"." + std::to_wstring(counter++);
        const std::filesystem::path name = directory / (L"." + target.filename().wstring() + suffix);
        int fd = -1;
        const errno_t opened = ::_wsopen_s(&fd, name.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY,
                                           _SH_DENYWR, _S_IREAD | _S_IWRITE);
        if (opened == EEXIST) {
            continue;
        }
        if (opened != 0) {
            return {opened, std::generic_category()};
        }
        std::FILE* stream = ::_fdopen(fd, "wb");
        if (stream == nullptr) {
            const std::error_code error = CrtError();
            ::_close(fd);
            ::_wremove(name.c_str());
            return error;
        }
        file = {stream, name, fd};
        return {};
    }
    return std::make_error_code(std::errc::file_exists);
}

std::error_code SyncAndClose(TemporaryFile& file)
{
    errno = 0;
    std::error_code error;
    if (std::fflush(file.stream) != 0 || ::_commit(file.descriptor) != 0) {
        error = CrtError();
    }
    if (std::fclose(file.stream) != 0 && !error) {
        error = CrtError();
    }
    file.stream = nullptr;
    return error;
}

std::error_code ReplaceWith(const TemporaryFile& file, const std::filesystem::path& target)
{
    if (!::MoveFileExW(file.path.c_str(), target.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return SystemError();
    }
    return {};
}

void Discard(const TemporaryFile& file) { ::_wremove(file.path.c_str()); }

} // namespace calcscreen
