// Reading font files, the running program's directory and outputs, on Windows. Paths go to the system as
// wide characters, so that any name the file system holds works.
#include "system_rules.hpp"

#include <calcscreen/files/files.hpp>
#include <calcscreen/files/write_loop.hpp>

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <string>
#include <sys/stat.h>
#include <system_error>

namespace calcscreen {

namespace {

// The code is read when this runs, so call it straight after the failing system call, before
// another call can replace the last error.
std::string SystemError() { return std::system_category().message(static_cast<int>(::GetLastError())); }
std::string CrtError() { return std::generic_category().message(errno); }

} // namespace

// Closing flushes what is still buffered, so false can mean lost output. CloseStandardOutput reads
// errno right after this call.
bool CloseStandardOutputStream() { return std::fclose(stdout) == 0; }

// Fills the buffer from the start of the file. TooShort covers both an early end and a failed
// read, and part of the buffer may have been overwritten by then. An empty buffer gives Complete
// as soon as the file opens.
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
        // ReadFile may deliver less than asked, hence the loop. At the end of the file it succeeds
        // with zero bytes, so got has to be tested too.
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
        // A truncated name returns the full buffer size, while one that fits returns its length
        // without the terminating null. With 260 characters, a result of 260 means truncated and
        // the next try has 520; 259 or less is the whole name.
        if (length < name.size()) {
            name.resize(length);
            return std::filesystem::path(name).parent_path();
        }
        name.resize(name.size() * 2);
    }
}

namespace {

std::filesystem::path FolderOf(const std::filesystem::path& path)
{
    // A bare name such as out.png has an empty parent path, which could not be checked as a
    // folder, so the current folder stands in.
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

// The file a name leads to once its symbolic links are followed, and why it cannot be an output.
std::string Resolve(const std::filesystem::path& name, std::filesystem::path& target)
{
    if (name.empty()) {
        return "the name is empty; name a file";
    }
    std::error_code error;
    target = name;
    // The limit of 40 hops ends the loop when links point at each other.
    for (int hop = 0; hop < 40 && std::filesystem::is_symlink(target, error); ++hop) {
        const std::filesystem::path next = std::filesystem::read_symlink(target, error);
        if (error) {
            return error.message();
        }
        // A relative link counts from the folder that holds it: a/out leading to ../b/x becomes
        // a/../b/x. Following links here lets the final move replace the file behind the link and
        // leave the link in place.
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    if (std::filesystem::is_directory(target, error)) {
        return "it is a folder";
    }
    // The target itself need not exist, but its folder must, because the temporary file is created
    // there.
    const std::filesystem::path folder = FolderOf(target);
    const auto status = std::filesystem::status(folder, error);
    if (!std::filesystem::exists(status)) {
        return "the folder " + folder.string() + " does not exist";
    }
    if (!std::filesystem::is_directory(status)) {
        return folder.string() + " is no folder";
    }
    return {};
}

// The temporary file shares the target's folder so that the move in CommitOutput stays on one
// volume; it is not allowed to copy. For target out/pic.png, process 4242 and counter 7, the name
// is out/.pic.png.4242.7.
std::string MakeTemporaryBeside(const std::filesystem::path& target, OutputFile& file)
{
    // A name no other file has: the process id and a counter, created exclusively, tried until one is free.
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const std::wstring suffix =
            L"." + std::to_wstring(::GetCurrentProcessId()) + L"." + std::to_wstring(counter++);
        const std::filesystem::path name = FolderOf(target) / (L"." + target.filename().wstring() + suffix);
        int fd = -1;
        const errno_t opened = ::_wsopen_s(&fd, name.c_str(), _O_CREAT | _O_EXCL | _O_RDWR | _O_BINARY,
                                           _SH_DENYWR, _S_IREAD | _S_IWRITE);
        // Only a taken name is worth another try, and the counter has already moved on. Other
        // errors, such as a denied folder, would repeat, so they are returned at once.
        if (opened == EEXIST) {
            continue;
        }
        if (opened != 0) {
            return std::generic_category().message(opened);
        }
        // From here file owns both the descriptor and the temporary name, until CommitOutput or
        // DiscardOutput gives them up.
        file.descriptor = fd;
        file.temporary = name;
        return {};
    }
    return std::generic_category().message(EEXIST);
}

std::string WriteAll(int fd, std::span<const std::uint8_t> bytes)
{
    const int error = DrainToWrites(bytes, [fd](const std::uint8_t* data, std::size_t size) {
        // _write reports its count as an int, so a single call is held to 1 GiB, which that type
        // can hold.
        return ::_write(fd, data, static_cast<unsigned>(std::min<std::size_t>(size, 1U << 30)));
    });
    return error == 0 ? std::string() : std::generic_category().message(error);
}

} // namespace

bool SameOutput(const std::filesystem::path& a, const std::filesystem::path& b)
{
    std::error_code error;
    // This compares the files themselves, so two names for one file match. It reports an error
    // when neither exists, and the names are then compared instead.
    if (std::filesystem::equivalent(a, b, error) && !error) {
        return true;
    }
    // Neither exists: the full names, links followed as far as they exist.
    const auto full = [](const std::filesystem::path& path) {
        std::error_code ignored;
        const std::filesystem::path absolute = std::filesystem::absolute(path, ignored);
        const std::filesystem::path canonical = std::filesystem::weakly_canonical(absolute, ignored);
        return ignored ? absolute.lexically_normal() : canonical;
    };
    return full(a) == full(b);
}

// No FIFOs wait here, and no signal ends a write past a size limit.
void SetFifoWaitHooks(const FifoWaitHooks& /*hooks*/) {}
void FailWritesPastFileSizeLimit() {}

// Runs a real open, so it also finds a folder where no file can be created. Only the temporary
// file is made and removed; an existing target keeps its contents.
std::string OutputProblem(const std::filesystem::path& name, OutputAccess access)
{
    OutputFile probe;
    if (std::string problem = OpenOutput(name, access, probe); !problem.empty()) {
        return problem;
    }
    DiscardOutput(probe);
    return {};
}

std::string OpenOutput(const std::filesystem::path& name, OutputAccess /*access*/, OutputFile& file)
{
    // Reusing an OutputFile drops its uncommitted output first, so no descriptor or temporary file
    // is left behind.
    DiscardOutput(file);
    file.target.clear();
    file.hidden.clear();
    std::filesystem::path target;
    if (std::string problem = Resolve(name, target); !problem.empty()) {
        return problem;
    }
    file.target = target;
    return MakeTemporaryBeside(target, file);
}

std::string WriteOutput(OutputFile& file, std::span<const std::uint8_t> bytes)
{
    // WriteOutputAt may have left the position in the middle of the file, so each append seeks to
    // the end first.
    if (::_lseeki64(file.descriptor, 0, SEEK_END) < 0) {
        return CrtError();
    }
    return WriteAll(file.descriptor, bytes);
}

std::string WriteOutputAt(OutputFile& file, std::uint64_t offset, std::span<const std::uint8_t> bytes)
{
    if (::_lseeki64(file.descriptor, static_cast<__int64>(offset), SEEK_SET) < 0) {
        return CrtError();
    }
    return WriteAll(file.descriptor, bytes);
}

std::string TruncateOutput(OutputFile& file, std::uint64_t size)
{
    // _chsize_s returns its error code directly, so errno is not consulted. A size beyond the
    // current end extends the file with zeros.
    const errno_t error = ::_chsize_s(file.descriptor, static_cast<__int64>(size));
    return error == 0 ? std::string() : std::generic_category().message(error);
}

bool WriteOutputAtFromSignal(OutputFile& file, std::uint64_t offset,
                             std::span<const std::uint8_t> bytes) noexcept
{
    return ::_lseeki64(file.descriptor, static_cast<__int64>(offset), SEEK_SET) >= 0 &&
           WriteAll(file.descriptor, bytes).empty();
}

bool TruncateOutputFromSignal(OutputFile& file, std::uint64_t size) noexcept
{
    return ::_chsize_s(file.descriptor, static_cast<__int64>(size)) == 0;
}

// Flushes, closes, then moves the temporary file over the target, which keeps its old contents
// until the move. The first problem is the one reported, and a failure discards the temporary
// file.
std::string CommitOutput(OutputFile& file)
{
    std::string problem;
    if (::_commit(file.descriptor) != 0) {
        problem = CrtError();
    }
    // Closing happens even after a failed flush, to release the descriptor, and it must precede
    // the move because Windows will not rename a file held open this way.
    if (::_close(file.descriptor) != 0 && problem.empty()) {
        problem = CrtError();
    }
    // Cleared even when closing failed, so that DiscardOutput does not close the same number
    // twice.
    file.descriptor = -1;
    if (problem.empty() && !::MoveFileExW(file.temporary.c_str(), file.target.c_str(),
                                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        problem = SystemError();
    }
    if (!problem.empty()) {
        DiscardOutput(file);
        return problem;
    }
    // The temporary name no longer belongs to this output; forgetting it keeps a later
    // DiscardOutput from deleting anything.
    file.temporary.clear();
    return {};
}

void CommitOutputFromSignal(OutputFile& file) noexcept
{
    if (file.open() && !CommitOutput(file).empty()) {
        DiscardOutput(file);
    }
}

void DiscardOutputsFromSignal() noexcept {}

// Can be called repeatedly, or after a commit, since each part is reset once released. The
// descriptor is closed first because the open file could not be removed.
void DiscardOutput(OutputFile& file) noexcept
{
    if (file.descriptor >= 0) {
        ::_close(file.descriptor);
        file.descriptor = -1;
    }
    if (!file.temporary.empty()) {
        ::_wremove(file.temporary.c_str());
        file.temporary.clear();
    }
}

// The C library would turn line feeds into CR LF and stop reading at a Ctrl+Z.
void UseBinaryStandardStreams()
{
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
}

} // namespace calcscreen
