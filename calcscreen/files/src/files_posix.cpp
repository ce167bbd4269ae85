// Reading font files and writing outputs, on POSIX systems (the web build's runtime included).
#include "system_rules.hpp"

#include <calcscreen/files/files.hpp>
#include <calcscreen/files/read_loop.hpp>
#include <calcscreen/files/write_loop.hpp>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace calcscreen {

namespace {

std::string LastError() { return std::strerror(errno); }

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

namespace {

// What a name leads to once its symbolic links are followed; for a regular file, its permissions and
// owner.
enum class TargetKind { Missing, Regular, Folder, Special };
struct Target {
    std::filesystem::path path;
    TargetKind kind = TargetKind::Missing;
    struct stat info {};
};

std::filesystem::path FolderOf(const std::filesystem::path& path)
{
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

// The kernel's rule for the links it follows in a sticky folder that others may write to (such as /tmp):
// such a link is followed only when it belongs to the user or to the folder's owner, so that no other user
// can plant one that makes the output replace a file of their choosing.
std::string StickyLinkProblem(const std::filesystem::path& link, const struct stat& linkInfo)
{
    struct stat folder {};
    if (::stat(FolderOf(link).c_str(), &folder) != 0) {
        return {};
    }
    const bool guarded = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    if (!guarded || linkInfo.st_uid == ::geteuid() || linkInfo.st_uid == folder.st_uid) {
        return {};
    }
    return "it is a link of user " + std::to_string(linkInfo.st_uid) + " in " + FolderOf(link).string() +
           ", a sticky folder that others may write to, and is not followed there; name the file it leads "
           "to, or remove the link";
}

std::string Resolve(const std::filesystem::path& name, Target& target)
{
    if (name.empty()) {
        return "the name is empty; name a file";
    }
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
            target = {path,
                      S_ISREG(info.st_mode)   ? TargetKind::Regular
                      : S_ISDIR(info.st_mode) ? TargetKind::Folder
                                              : TargetKind::Special,
                      info};
            return {};
        }
        if (std::string problem = StickyLinkProblem(path, info); !problem.empty()) {
            return problem;
        }
        // A link that leads to a pipe, socket or device (/dev/stdout into a pipe: /proc's links name
        // "pipe:[N]", no file) is written through the link itself.
        struct stat followed {};
        if (::stat(path.c_str(), &followed) == 0 && !S_ISREG(followed.st_mode) &&
            !S_ISDIR(followed.st_mode)) {
            target = {path, TargetKind::Special, followed};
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

// The longest name a folder entry may have.
constexpr std::size_t NameMax = 255;

// A hidden name beside target for a file on its way to becoming target: ".NAME.XXXXXX" with six random
// characters, or ".calcscreen.XXXXXX" where the target's own name leaves no room.
std::string HiddenName(const std::filesystem::path& target)
{
    static const char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static unsigned long long state = 0;
    if (state == 0) {
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        state = static_cast<unsigned long long>(now.tv_nsec) ^
                (static_cast<unsigned long long>(::getpid()) << 32) ^
                static_cast<unsigned long long>(now.tv_sec);
    }
    std::string stem = target.filename().string();
    if (stem.size() + 9 > NameMax) {
        stem = "calcscreen";
    }
    std::string name = "." + stem + ".";
    for (int i = 0; i < 6; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        name += Letters[(state >> 33) % (sizeof Letters - 1)];
    }
    return (FolderOf(target) / name).string();
}

// Named temporary files that are open, for a signal handler to take away.
constexpr int RegistrySize = 8;
OutputFile* Registry[RegistrySize] = {};

void Register(OutputFile& file)
{
    for (OutputFile*& slot : Registry) {
        if (slot == nullptr) {
            slot = &file;
            return;
        }
    }
}

void Unregister(OutputFile& file) noexcept
{
    for (OutputFile*& slot : Registry) {
        if (slot == &file) {
            slot = nullptr;
        }
    }
}

// An unnamed file in target's folder (Linux), which nothing can leave behind: it gets its name only at the
// commit. False where the system or the file system has none.
bool MakeAnonymousBeside(const std::filesystem::path& target, OutputFile& file)
{
#if defined(O_TMPFILE) && defined(__linux__)
    // The commit links the file in through /proc (or, for a privileged program, through its descriptor).
    static const bool linkable = ::access("/proc/self/fd", F_OK) == 0 || ::geteuid() == 0;
    if (!linkable) {
        return false;
    }
    const int fd = ::open(FolderOf(target).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, NewFileMode());
    if (fd < 0) {
        return false;
    }
    file.descriptor = fd;
    file.anonymous = true;
    std::snprintf(file.linkSource, sizeof file.linkSource, "/proc/self/fd/%d", fd);
    file.hidden = HiddenName(target);
    return true;
#else
    (void)target;
    (void)file;
    return false;
#endif
}

std::string MakeTemporaryBeside(const std::filesystem::path& target, OutputFile& file)
{
    if (MakeAnonymousBeside(target, file)) {
        return {};
    }
    std::string name = HiddenName(target);
    name.replace(name.size() - 6, 6, "XXXXXX");
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        const std::string error = LastError();
        const std::string folder = FolderProblem(target);
        return folder.empty() ? error : folder;
    }
    file.descriptor = fd;
    file.temporary = name;
    Register(file);
    return {};
}

// Gives the anonymous file a name; false (errno set) when it cannot, EEXIST where the name is taken.
// Async-signal-safe.
bool LinkAnonymous(OutputFile& file, const char* name) noexcept
{
    if (::linkat(AT_FDCWD, file.linkSource, AT_FDCWD, name, AT_SYMLINK_FOLLOW) == 0) {
        return true;
    }
#if defined(AT_EMPTY_PATH)
    // Without /proc the descriptor itself names the file (a privileged call).
    if (errno != EEXIST && ::linkat(file.descriptor, "", AT_FDCWD, name, AT_EMPTY_PATH) == 0) {
        return true;
    }
#endif
    return false;
}

// Links the anonymous file under a hidden name beside its target (another try if one is taken); the name
// is registered before the link, so that a signal meanwhile takes away whatever the link made.
std::string LinkHidden(OutputFile& file)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (attempt > 0) {
            Unregister(file);
            file.hidden = HiddenName(file.target);
        }
        file.temporary = file.hidden;
        Register(file);
        if (LinkAnonymous(file, file.hidden.c_str())) {
            return {};
        }
        if (errno != EEXIST) {
            break;
        }
    }
    std::string problem = LastError();
    file.temporary.clear(); // nothing was linked: nothing to take away
    return problem;
}

// Writes all bytes, at the end or at *offset; 0 when written, otherwise the error. Async-signal-safe.
int WriteAll(int fd, std::span<const std::uint8_t> bytes, const std::uint64_t* offset) noexcept
{
    std::uint64_t at = offset != nullptr ? *offset : 0;
    return DrainToWrites(bytes, [fd, offset, &at](const std::uint8_t* data, std::size_t size) {
        const ssize_t written =
            offset != nullptr ? ::pwrite(fd, data, size, static_cast<off_t>(at)) : ::write(fd, data, size);
        at += written > 0 ? static_cast<std::uint64_t>(written) : 0;
        return written;
    });
}

// The same with SIGPIPE held back, for a FIFO or pipe: a reader that went away fails the write (EPIPE)
// instead of ending the program.
int WriteWithoutBrokenPipeSignal(int fd, std::span<const std::uint8_t> bytes)
{
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    sigset_t saved;
    sigset_t pending;
    pthread_sigmask(SIG_BLOCK, &pipe, &saved);
    sigpending(&pending);
    const bool pendingBefore = sigismember(&pending, SIGPIPE) == 1;
    const int error = WriteAll(fd, bytes, nullptr);
    if (error == EPIPE && !pendingBefore) {
        const timespec now{};
        while (sigtimedwait(&pipe, nullptr, &now) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &saved, nullptr);
    return error;
}

FifoWaitHooks WaitHooks;

// Opens a device or FIFO to be written straight. A FIFO that nothing reads is waited for, as FIFOs are, and
// standard error says so.
std::string OpenStraight(const std::filesystem::path& name, const Target& target, OutputFile& file)
{
    constexpr int Flags = O_WRONLY | O_NOCTTY | O_CLOEXEC;
    int fd = ::open(target.path.c_str(), Flags | O_NONBLOCK);
    if (fd < 0 && errno == ENXIO && S_ISFIFO(target.info.st_mode)) {
        const std::string& program = GuardedProgramName();
        std::fprintf(stderr, "%s%swaiting for a program to read %s (a FIFO)\n", program.c_str(),
                     program.empty() ? "" : ": ", name.c_str());
        std::fflush(stderr);
        if (WaitHooks.begin != nullptr) {
            WaitHooks.begin();
        }
        bool interrupted = false;
        while ((fd = ::open(target.path.c_str(), Flags)) < 0 && errno == EINTR) {
            if (WaitHooks.interrupted != nullptr && !WaitHooks.interrupted()) {
                interrupted = true;
                break;
            }
        }
        const int error = errno;
        if (WaitHooks.end != nullptr) {
            WaitHooks.end();
        }
        if (interrupted) {
            return "interrupted while waiting for a program to read it";
        }
        errno = error;
    }
    if (fd < 0) {
        return LastError();
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const std::string problem = LastError();
        ::close(fd);
        return problem;
    }
    file.descriptor = fd;
    return {};
}

// The replaced file's owner and group where the process may give them (its group alone where only that
// may be kept), then its permissions. Async-signal-safe.
bool SetOwnerAndMode(const OutputFile& file) noexcept
{
    if (file.owner >= 0 &&
        ::fchown(file.descriptor, static_cast<uid_t>(file.owner), static_cast<gid_t>(file.group)) != 0) {
        [[maybe_unused]] const int ignored =
            ::fchown(file.descriptor, static_cast<uid_t>(-1), static_cast<gid_t>(file.group));
    }
    return ::fchmod(file.descriptor, static_cast<mode_t>(file.mode)) == 0;
}

// Where a name's output will be: the file where it exists, otherwise the nearest folder on its way that
// exists and the names below it.
struct Place {
    dev_t device = 0;
    ino_t inode = 0;
    std::filesystem::path below;
};

bool PlaceOf(const std::filesystem::path& name, Place& place)
{
    Target target;
    if (!Resolve(name, target).empty()) {
        return false;
    }
    std::filesystem::path existing = target.path;
    std::filesystem::path below;
    for (;;) {
        struct stat info {};
        if (::stat(existing.empty() ? "." : existing.c_str(), &info) == 0) {
            below = below.lexically_normal();
            if (!below.empty() && below.filename().empty()) {
                below = below.parent_path(); // "s/" is "s"
            }
            place = {info.st_dev, info.st_ino, below};
            return true;
        }
        if ((errno != ENOENT && errno != ENOTDIR) || existing.empty() || existing == existing.root_path()) {
            return false;
        }
        below = existing.filename() / below;
        existing = existing.parent_path();
    }
}

std::string Message(int error) { return error == 0 ? std::string() : std::strerror(error); }

} // namespace

bool SameOutput(const std::filesystem::path& a, const std::filesystem::path& b)
{
    Place first;
    Place second;
    return PlaceOf(a, first) && PlaceOf(b, second) && first.device == second.device &&
           first.inode == second.inode && first.below == second.below;
}

void SetFifoWaitHooks(const FifoWaitHooks& hooks) { WaitHooks = hooks; }

void FailWritesPastFileSizeLimit() { std::signal(SIGXFSZ, SIG_IGN); }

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
    file.target.clear();
    file.hidden.clear();
    Target target;
    if (std::string problem = Resolve(name, target); !problem.empty()) {
        return problem;
    }
    if (std::string problem = ProblemOf(target, access); !problem.empty()) {
        return problem;
    }
    file.target = target.path;
    file.mode = NewFileMode();
    file.owner = -1;
    file.group = -1;
    if (target.kind == TargetKind::Regular) {
        file.mode = target.info.st_mode & 0777;
        file.owner = target.info.st_uid;
        file.group = target.info.st_gid;
    }
    if (target.kind == TargetKind::Special) {
        return OpenStraight(name, target, file); // a device or FIFO is never replaced by a file
    }
    return MakeTemporaryBeside(target.path, file);
}

std::string WriteOutput(OutputFile& file, std::span<const std::uint8_t> bytes)
{
    const bool straight = !file.anonymous && file.temporary.empty();
    const int error = straight ? WriteWithoutBrokenPipeSignal(file.descriptor, bytes)
                               : WriteAll(file.descriptor, bytes, nullptr);
    return error == EPIPE ? "the program reading it went away before the end" : Message(error);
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
    const bool named = file.anonymous || !file.temporary.empty();
    std::string problem;
    if (named && (SyncToDisk(file.descriptor) != 0 || !SetOwnerAndMode(file))) {
        problem = LastError();
    }
    bool placed = false; // the file already has the target's name
    if (problem.empty() && file.anonymous) {
        // A new target is the link itself, so that nothing is ever seen under another name; an existing
        // one is replaced through a hidden name and the rename.
        placed = LinkAnonymous(file, file.target.c_str());
        if (!placed) {
            problem = errno == EEXIST ? LinkHidden(file) : LastError();
        }
    }
    if (problem.empty() && !placed && !file.temporary.empty() &&
        std::rename(file.temporary.c_str(), file.target.c_str()) != 0) {
        problem = LastError();
    }
    if (::close(file.descriptor) != 0 && problem.empty()) {
        problem = LastError();
    }
    file.descriptor = -1;
    if (!problem.empty()) {
        if (placed) {
            ::unlink(file.target.c_str()); // the link made the target: a failed output leaves no file
        }
        DiscardOutput(file);
        return problem;
    }
    Unregister(file);
    file.temporary.clear();
    file.anonymous = false;
    return {};
}

void CommitOutputFromSignal(OutputFile& file) noexcept
{
    if (!file.open()) {
        return;
    }
    const bool named = file.anonymous || !file.temporary.empty();
    bool kept = !named || (SyncToDisk(file.descriptor) == 0 && SetOwnerAndMode(file));
    const char* from = file.temporary.c_str();
    bool placed = false;
    if (kept && file.anonymous) {
        placed = LinkAnonymous(file, file.target.c_str());
        kept = placed || (errno == EEXIST && LinkAnonymous(file, file.hidden.c_str()));
        from = file.hidden.c_str();
    }
    if (named && !placed && (!kept || ::rename(from, file.target.c_str()) != 0)) {
        if (kept || !file.temporary.empty()) {
            ::unlink(from);
        }
    }
    ::close(file.descriptor);
    file.descriptor = -1;
    Unregister(file);
    file.anonymous = false;
}

void DiscardOutput(OutputFile& file) noexcept
{
    if (file.descriptor >= 0) {
        ::close(file.descriptor); // an anonymous file goes with its last descriptor
        file.descriptor = -1;
    }
    if (!file.temporary.empty()) {
        ::unlink(file.temporary.c_str());
        file.temporary.clear();
    }
    Unregister(file);
    file.anonymous = false;
}

void DiscardOutputsFromSignal() noexcept
{
    for (OutputFile* file : Registry) {
        if (file != nullptr && !file->temporary.empty()) {
            ::unlink(file->temporary.c_str());
        }
    }
}

// Standard streams carry bytes unchanged here already.
void UseBinaryStandardStreams() {}

} // namespace calcscreen
