// The demonstration program run headless where its pictures cannot be written or its input is gone: a
// message naming the file or the input, exit code 1, no partial PNG, and never a hang.
#include "files.hpp"
#include "scratch_dir.hpp"
#include "subprocess.hpp"

#include <gtest/gtest.h>

#include <fstream>

#ifndef CALCSCREEN_SCREENDEMO
#error "CALCSCREEN_SCREENDEMO must name the screendemo program"
#endif

namespace calcscreen::hostile {
namespace {

using namespace test;

namespace fs = std::filesystem;

// The path is fixed when the test is built. The fonts are expected in the same folder as the
// program, which is where InstallDemo looks for them.
const fs::path Demo = CALCSCREEN_SCREENDEMO;

// The program and its fonts copied into the scratch folder, where any user may run them.
fs::path InstallDemo(const ScratchDir& scratch)
{
    for (const char* name : {"textfont.fnt", "matrix.fnt", "grtext.fnt"}) {
        fs::copy_file(Demo.parent_path() / name, scratch.path() / name);
    }
    fs::copy_file(Demo, scratch.path() / "screendemo");
    return scratch.path() / "screendemo";
}

// Creates the folder and then sets its mode to exactly 0555, since permissions() replaces the mode
// by default. Anyone can list and enter the folder, but creating a file in it needs the missing
// write bit. Root is not held by that bit, so callers also set withoutRoot.
void MakeReadOnly(const fs::path& dir)
{
    fs::create_directory(dir);
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
}

TEST(HostileDemo, PicturesThatCannotBeWrittenEndTheRunWithTheirName)
{
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        const char* namedFile; // the file the message must name
    };
    const Case cases[] = {
        {"the final screenshot onto a full disk", {"--screenshot", "pictures/end.png"}, "pictures/end.png"},
        {"snapshots onto a full disk", {"--snapshots", "pictures"}, "pictures/000.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir scratch;
        const fs::path demo = InstallDemo(scratch);
        std::ofstream(scratch.path() / "keys") << "x\n\n\n";
        RunOptions options;
        options.input = scratch.path() / "keys";
        options.errors = scratch.path() / "errors";
        options.directory = scratch.path();
        fs::create_directory(scratch.path() / "pictures");
        options.fileSizeLimit = 1000;  // a snapshot takes about 2.5 kB
        options.fileSizeSignal = true; // at its default, as a shell leaves it: no kill
        std::vector<std::string> arguments{demo.string(), "--headless"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const Outcome outcome = RunChild(arguments, options);
        ASSERT_FALSE(outcome.timedOut);
        EXPECT_EQ(outcome.exitCode, 1);
        const std::string errors = Contents(scratch.path() / "errors");
        EXPECT_NE(errors.find(c.namedFile), std::string::npos) << errors;
        EXPECT_NE(errors.find("the run stops"), std::string::npos) << errors;
        // Nothing half written: no picture, no temporary file.
        EXPECT_TRUE(fs::is_empty(scratch.path() / "pictures"));
    }
}

// A read-only folder for the final screenshot or for the snapshots ends the start-up: no picture is made.
TEST(HostileDemo, OutputsIntoAReadOnlyFolderEndTheStartUp)
{
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{"--snapshots", "shots", "--screenshot", "pictures/end.png"},
         "screendemo: cannot write the screenshot pictures/end.png: Permission denied\n"},
        {{"--screenshot", "shots/end.png", "--snapshots", "pictures"},
         "screendemo: cannot write snapshots into pictures: Permission denied\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments[1]);
        ScratchDir scratch;
        const fs::path demo = InstallDemo(scratch);
        MakeReadOnly(scratch.path() / "pictures");
        if (!RunningAsRoot() && ::access((scratch.path() / "pictures").c_str(), W_OK) == 0) {
            GTEST_SKIP() << "permissions do not stop this user";
        }
        fs::create_directory(scratch.path() / "shots");
        fs::permissions(scratch.path() / "shots", fs::perms::all);
        std::ofstream(scratch.path() / "keys") << "x\n\n\n";
        RunOptions options;
        options.input = scratch.path() / "keys";
        options.errors = scratch.path() / "errors";
        options.directory = scratch.path();
        options.withoutRoot = true;
        std::vector<std::string> arguments{demo.string(), "--headless"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const Outcome outcome = RunChild(arguments, options);
        if (outcome.exitCode == CannotDropRoot) {
            GTEST_SKIP() << "this process cannot give up root's rights";
        }
        ASSERT_FALSE(outcome.timedOut);
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_EQ(Contents(scratch.path() / "errors"), c.message);
        // Before the run: not one picture, and nothing left in the folder.
        EXPECT_TRUE(fs::is_empty(scratch.path() / "shots"));
        EXPECT_TRUE(fs::is_empty(scratch.path() / "pictures"));
        fs::permissions(scratch.path() / "pictures", fs::perms::owner_all, fs::perm_options::add);
    }
}

TEST(HostileDemo, ClosedStandardInputEndsTheRunWithAMessage)
{
    ScratchDir scratch;
    const fs::path demo = InstallDemo(scratch);
    RunOptions options;
    // No input file is set here, unlike in the other tests: the child starts without a standard
    // input instead of with one that runs out of keys.
    options.stdinClosed = true;
    options.errors = scratch.path() / "errors";
    options.directory = scratch.path();
    const Outcome outcome = RunChild({demo.string(), "--headless"}, options);
    ASSERT_FALSE(outcome.timedOut);
    EXPECT_EQ(outcome.exitCode, 1);
    const std::string errors = Contents(scratch.path() / "errors");
    EXPECT_NE(errors.find("standard input"), std::string::npos) << errors;
}

} // namespace
} // namespace calcscreen::hostile
