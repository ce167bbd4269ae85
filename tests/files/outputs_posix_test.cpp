// The file layer's outputs on POSIX systems, as an attacker or a careless caller meets them: names that lead
// to one output, the replaced file's permissions and owner, links planted in sticky folders, empty names,
// pipes reached through /proc's links, FIFOs without a reader or whose reader goes away, and a closed
// standard input.
#include "files.hpp"
#include "output_targets.hpp"
#include "scratch_dir.hpp"

#include <calcscreen/files/files.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <pthread.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace calcscreen::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr uid_t Nobody = 65534;

std::span<const std::uint8_t> Bytes(const std::string& text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The working directory changed for a scope.
class InFolder {
  public:
    explicit InFolder(const fs::path& folder) : saved_(fs::current_path()) { fs::current_path(folder); }
    ~InFolder() { fs::current_path(saved_); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

  private:
    fs::path saved_;
};

// A bind mount of one folder on another for a scope; Made() is false where the system refuses it.
class BindMount {
  public:
    BindMount(const fs::path& from, const fs::path& on)
        : on_(on), made_(::mount(from.c_str(), on.c_str(), nullptr, MS_BIND, nullptr) == 0)
    {
    }
    ~BindMount()
    {
        if (made_) {
            ::umount2(on_.c_str(), MNT_DETACH);
        }
    }
    BindMount(const BindMount&) = delete;
    BindMount& operator=(const BindMount&) = delete;
    bool Made() const { return made_; }

  private:
    fs::path on_;
    bool made_;
};

TEST(Outputs, NamesOfOneOutputAreOneAlsoBeforeItExists)
{
    const ScratchDir scratch;
    const fs::path& top = scratch.path();
    fs::create_directories(top / "sub");
    fs::create_directory(top / "bound");
    fs::create_directory_symlink("sub", top / "link-to-sub");
    fs::create_symlink("new.gif", top / "dangling");
    std::ofstream(top / "x.gif") << "x";
    std::ofstream(top / "other.gif") << "o";
    fs::create_hard_link(top / "x.gif", top / "hard.gif");
    const BindMount bound(top / "sub", top / "bound");
    const InFolder inside(top);
    struct Case {
        std::string a, b;
        bool same;
    };
    std::vector<Case> cases = {
        {"run.gif", "./run.gif", true},
        {"run.gif", (top / "run.gif").string(), true},
        {"run.gif", "/proc/self/cwd/run.gif", true},
        {"run.gif", "sub/../run.gif", true},
        {"sub/new.gif", "link-to-sub/new.gif", true},
        {"s", "./s/", true},                // a folder that does not exist yet
        {"s/000.png", "./s/000.png", true}, // a file in it
        {"x.gif", "hard.gif", true},        // two hard links
        {"dangling", "new.gif", true},      // a link to the file that will be made
        {"x.gif", "other.gif", false},
        {"run.gif", "sub/run.gif", false},
        {"a/run.gif", "b/run.gif", false},
        {"run.gif", "run.gif.png", false},
    };
    if (bound.Made()) {
        cases.push_back({"sub/new.gif", "bound/new.gif", true});
    }
    for (const Case& c : cases) {
        EXPECT_EQ(SameOutput(c.a, c.b), c.same) << c.a << " and " << c.b;
        EXPECT_EQ(SameOutput(c.b, c.a), c.same) << c.b << " and " << c.a;
    }
}

TEST(Outputs, AReplacedFileKeepsItsPermissionsAndOwnerAndANewFileGetsTheUsualOnes)
{
    if (::geteuid() != 0) {
        GTEST_SKIP() << "giving a file another user needs root";
    }
    const ScratchDir scratch;
    const fs::path& top = scratch.path();
    const auto make = [](const fs::path& file, mode_t mode) {
        std::ofstream(file) << "an older file";
        ASSERT_EQ(::chown(file.c_str(), Nobody, Nobody), 0);
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
    };
    make(top / "private.png", 0600);
    make(top / "linked.png", 0640);
    fs::create_symlink("linked.png", top / "link.png");
    const mode_t mask = ::umask(022);
    ::umask(mask);
    const struct {
        fs::path written, file;
        mode_t mode;
        uid_t owner;
    } cases[] = {
        {top / "private.png", top / "private.png", 0600, Nobody},
        {top / "link.png", top / "linked.png", 0640, Nobody},
        {top / "new.png", top / "new.png", 0666 & ~mask, 0},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(WriteWholeFile(c.written, Bytes("new")), "") << c.written;
        struct stat info {};
        ASSERT_EQ(::stat(c.file.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, c.mode) << c.written;
        EXPECT_EQ(info.st_uid, c.owner) << c.written;
        EXPECT_EQ(info.st_gid, c.owner) << c.written;
        EXPECT_EQ(Contents(c.file), "new");
    }
}

// As the kernel protects the links it follows: in a sticky folder that others may write to, a link is
// followed only when it belongs to the user or to the folder's owner.
TEST(Outputs, ALinkOfAnotherUserInAStickyFolderIsNotFollowed)
{
    if (::geteuid() != 0) {
        GTEST_SKIP() << "links of another user need root";
    }
    const struct {
        const char* name;
        mode_t folderMode;
        uid_t folderOwner, linkOwner;
        bool followed;
    } cases[] = {
        {"another user's link in a sticky folder open to all", 01777, 0, Nobody, false},
        {"the user's own link there", 01777, 0, 0, true},
        {"the folder owner's link there", 01777, Nobody, Nobody, true},
        {"a folder open to all that is not sticky", 0777, 0, Nobody, true},
        {"a sticky folder that others may not write to", 01775, 0, Nobody, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScratchDir scratch;
        const fs::path shared = scratch.path() / "shared";
        const fs::path victim = scratch.path() / "victim";
        std::ofstream(victim) << "the victim's file";
        fs::create_directory(shared);
        ASSERT_EQ(::chown(shared.c_str(), c.folderOwner, 0), 0);
        ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);
        fs::create_symlink(victim, shared / "planted.png");
        ASSERT_EQ(::lchown((shared / "planted.png").c_str(), c.linkOwner, 0), 0);
        const std::string problem = OutputProblem(shared / "planted.png", OutputAccess::Sequential);
        const std::string written = WriteWholeFile(shared / "planted.png", Bytes("new"));
        if (c.followed) {
            EXPECT_EQ(problem, "");
            EXPECT_EQ(written, "");
            EXPECT_EQ(Contents(victim), "new");
        } else {
            EXPECT_NE(problem.find("sticky folder"), std::string::npos) << problem;
            EXPECT_EQ(written, problem);
            EXPECT_EQ(Contents(victim), "the victim's file");
        }
        EXPECT_TRUE(fs::is_symlink(shared / "planted.png"));
    }
}

TEST(Outputs, AnEmptyNameIsRefused)
{
    EXPECT_EQ(OutputProblem("", OutputAccess::Sequential), "the name is empty; name a file");
    EXPECT_EQ(OutputProblem("", OutputAccess::Seekable), "the name is empty; name a file");
    EXPECT_EQ(WriteWholeFile("", Bytes("new")), "the name is empty; name a file");
}

// /dev/stdout into a pipe is such a name: /proc's link names "pipe:[N]", no file. A pipe whose reader has
// gone fails the output, and no SIGPIPE is left to end the program.
TEST(Outputs, APipeReachedThroughAProcLinkIsWrittenStraight)
{
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const std::string name = "/proc/self/fd/" + std::to_string(ends[1]);
    EXPECT_EQ(OutputProblem(name, OutputAccess::Sequential), "");
    EXPECT_NE(OutputProblem(name, OutputAccess::Seekable), "");
    ASSERT_EQ(WriteWholeFile(name, Bytes("through the pipe")), "");
    char got[64] = {};
    EXPECT_EQ(std::string(got, static_cast<std::size_t>(::read(ends[0], got, sizeof got))),
              "through the pipe");
    ::close(ends[0]);
    EXPECT_EQ(WriteWholeFile(name, Bytes("lost")), "the program reading it went away before the end");
    sigset_t pending;
    sigpending(&pending);
    EXPECT_EQ(sigismember(&pending, SIGPIPE), 0) << "a SIGPIPE is left to end the program";
    ::close(ends[1]);
}

std::atomic<bool> WaitBegan{false};
void NoteWaitBegan() { WaitBegan = true; }
bool GiveUpWaiting() { return false; }
void Interrupt(int /*signal*/) {}

// A FIFO that nothing reads is waited for, with a word on standard error; a reader ends the wait, and a
// signal ends it where the program says so.
TEST(Outputs, AFifoWithoutAReaderIsWaitedForWithAWord)
{
    const ScratchDir scratch;
    const fs::path fifo = scratch.path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    WaitBegan = false;
    SetFifoWaitHooks({NoteWaitBegan, nullptr, nullptr});
    testing::internal::CaptureStderr();
    std::string written = "not yet";
    std::thread writer([&] { written = WriteWholeFile(fifo, Bytes("for the reader")); });
    while (!WaitBegan) {
        std::this_thread::sleep_for(1ms);
    }
    std::this_thread::sleep_for(20ms);
    const int reader = ::open(fifo.c_str(), O_RDONLY);
    writer.join();
    EXPECT_EQ(written, "");
    char got[64] = {};
    EXPECT_EQ(std::string(got, static_cast<std::size_t>(::read(reader, got, sizeof got))), "for the reader");
    ::close(reader);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("waiting for a program to read " + fifo.string() +
                                                          " (a FIFO)"),
              std::string::npos);

    // A signal without SA_RESTART interrupts the wait; the hook gives up.
    struct sigaction ours {};
    struct sigaction saved {};
    ours.sa_handler = Interrupt;
    sigemptyset(&ours.sa_mask);
    ::sigaction(SIGUSR1, &ours, &saved);
    WaitBegan = false;
    SetFifoWaitHooks({NoteWaitBegan, GiveUpWaiting, nullptr});
    testing::internal::CaptureStderr();
    std::atomic<bool> done{false};
    std::thread waiter([&] {
        written = WriteWholeFile(fifo, Bytes("never read"));
        done = true;
    });
    while (!done) {
        if (WaitBegan) {
            ::pthread_kill(waiter.native_handle(), SIGUSR1);
        }
        std::this_thread::sleep_for(5ms);
    }
    waiter.join();
    testing::internal::GetCapturedStderr();
    SetFifoWaitHooks({});
    ::sigaction(SIGUSR1, &saved, nullptr);
    EXPECT_EQ(written, "interrupted while waiting for a program to read it");
    EXPECT_TRUE(fs::is_fifo(fifo));
}

// A program whose standard input was closed at its start (one that never guarded it) opens the FIFO on
// descriptor 0: a descriptor like any other.
TEST(Outputs, AFifoOpenedOnDescriptorZeroIsWritten)
{
    const ScratchDir scratch;
    OutputTarget fifo(scratch.path(), "fifo", TargetKind::Fifo);
    ASSERT_TRUE(fifo.Ready());
    const int saved = ::dup(STDIN_FILENO);
    ::close(STDIN_FILENO);
    const std::string written = WriteWholeFile(fifo.Path(), Bytes("on descriptor 0"));
    ::dup2(saved, STDIN_FILENO);
    ::close(saved);
    EXPECT_EQ(written, "");
    EXPECT_EQ(fifo.Written(), "on descriptor 0");
}

} // namespace
} // namespace calcscreen::test
