// Screenshots into folders that cannot take them: a clear error naming the file, no partial PNG, and an
// earlier screenshot of the same name left as it was. Each case runs in a child process, which can give up
// root's rights or be limited in how much it may write.
#include "files.hpp"
#include "scratch_dir.hpp"
#include "subprocess.hpp"

#include <calcscreen/calcscreen.hpp>
#include <calcscreen/display.hpp>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace calcscreen::hostile {
namespace {

using test::Contents;
using test::DropRoot;
using test::Entries;
using test::LimitFileSize;
using test::RunningAsRoot;
using test::ScratchDir;

namespace fs = std::filesystem;

enum ChildResult {
    Refused = 0,
    Saved = 1,
    MessageWithoutName = 2,
    OtherError = 3,
    CannotSetUp = 4,
    MessageWithoutCause = 5
};

// Draws a screen that does not compress to almost nothing, then tries to save it.
ChildResult TrySave(const fs::path& file, const std::string& cause)
{
    SetVideoMode();
    std::uint32_t state = 12345;
    for (std::uint16_t y = 0; y < ScreenHeight; ++y) {
        for (std::uint16_t x = 0; x < ScreenWidth; ++x) {
            state = state * 1103515245U + 12345U;
            OrPixel(x, y, static_cast<std::uint8_t>(state >> 24));
        }
    }
    try {
        SaveScreenshot(file);
        return Saved;
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        if (message.find(file.string()) == std::string::npos) {
            return MessageWithoutName;
        }
        return message.find(cause) != std::string::npos ? Refused : MessageWithoutCause;
    } catch (...) {
        return OtherError;
    }
}

struct Limits {
    bool withoutRoot = false;
    rlim_t fileSize = RLIM_INFINITY;
};

// Runs TrySave in a child process under the given limits, its standard error into a file, and returns what
// it reports.
int SaveInChild(const fs::path& file, Limits limits, const std::string& cause, const fs::path& errors)
{
    const pid_t child = ::fork();
    if (child == 0) {
        const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (err < 0 || ::dup2(err, STDERR_FILENO) < 0) {
            ::_exit(CannotSetUp);
        }
        if (limits.withoutRoot && !DropRoot()) {
            ::_exit(CannotSetUp);
        }
        // Past the limit a write fails as on a full disk.
        if (limits.fileSize != RLIM_INFINITY && !LimitFileSize(limits.fileSize)) {
            ::_exit(CannotSetUp);
        }
        ::_exit(TrySave(file, cause));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// A file outside the folder under test, for the child's standard error.
struct TempErrors {
    ScratchDir dir;
    fs::path path = dir.path() / "errors";
};

TEST(HostileScreenshot, FolderThatCannotTakeItGivesAnErrorAndLeavesTheOldFile)
{
    struct Case {
        const char* name;
        Limits limits;
        bool readOnly;
        int cause; // the error whose text the message must give
    };
    const Case cases[] = {
        {"read-only folder", {.withoutRoot = true}, true, EACCES},
        {"full disk", {.fileSize = 4096}, false, EFBIG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir scratch;
        const fs::path file = scratch.path() / "shot.png";
        const std::string earlier = "an earlier screenshot";
        std::ofstream(file) << earlier;
        if (c.readOnly) {
            fs::permissions(scratch.path(), fs::perms::owner_read | fs::perms::owner_exec |
                                                fs::perms::group_read | fs::perms::group_exec |
                                                fs::perms::others_read | fs::perms::others_exec);
            if (!RunningAsRoot() && ::access(scratch.path().c_str(), W_OK) == 0) {
                GTEST_LOG_(INFO) << "skipped: permissions do not stop this user";
                continue;
            }
        }
        TempErrors errors;
        const int result = SaveInChild(file, c.limits, std::strerror(c.cause), errors.path);
        if (result == CannotSetUp && c.limits.withoutRoot) {
            GTEST_LOG_(INFO) << "skipped: this process cannot give up root's rights";
            fs::permissions(scratch.path(), fs::perms::owner_all, fs::perm_options::add);
            continue;
        }
        EXPECT_EQ(result, Refused);
        // The error is the exception's to tell: the library writes nothing of its own to standard error.
        EXPECT_EQ(Contents(errors.path), "");
        EXPECT_EQ(Entries(scratch.path()), std::vector<fs::path>{"shot.png"});
        EXPECT_EQ(Contents(file), earlier);
        fs::permissions(scratch.path(), fs::perms::owner_all, fs::perm_options::add);
    }
}

} // namespace
} // namespace calcscreen::hostile
