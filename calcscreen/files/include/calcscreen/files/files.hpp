// The one file layer of the library and its programs: reading font files, the running program's directory,
// and every output (screenshots, snapshots, recordings, fontc's files). One implementation per operating
// system (files_posix.cpp, files_windows.cpp; files_posix_native.cpp and files_emscripten.cpp for what
// differs between a desktop POSIX system and the web build).
//
// An output follows one rule. A regular file, or no file, is written beside its target and renamed over it,
// so that no reader ever sees half a file and a failed write leaves any older file as it was. A symbolic link
// is followed and its target written by the same rule; the link stays. A device or a FIFO is written
// straight, never replaced; an output that goes back over what it wrote (a recording) refuses one. A folder
// is refused, and so is an empty name.
//
// A replaced file keeps its permissions, and its owner and group where the process may give them; a new
// file gets the usual permissions under the creation mask. As the kernel does for the links it follows, a
// link in a sticky folder that others may write to (such as /tmp) is refused when it belongs neither to the
// user running the program nor to the folder's owner. Opening a FIFO that nothing reads waits for a reader,
// saying so on standard error first; a reader that goes away fails the output (no SIGPIPE ends the program).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace calcscreen {

enum class ReadResult { Complete, TooShort, CannotOpen };

// Fill the buffer from the start of a regular file, reading no more than the buffer holds. Opening never
// waits (a FIFO or a device is no font file).
ReadResult ReadFilePrefix(const std::filesystem::path& file, std::span<std::uint8_t> buffer);

// The directory holding the running program's own file.
std::filesystem::path RunningProgramDirectory();

// Standard input, output and error of a program. Called first thing (before any file is opened): a closed
// descriptor 0, 1 or 2 is opened on /dev/null (standard output on /dev/full, so that what is written there
// fails instead of vanishing), so that no file the program opens later takes its place. With
// checkOutputAtExit, at the program's end standard output is flushed and closed: when something written to
// it was lost (a full disk, a closed descriptor), the program says so in one line on standard error and
// ends with exit code 1. Later calls change nothing.
void GuardStandardStreams(const std::string& programName, bool checkOutputAtExit = true);

// Whether standard input, or standard output, was closed when GuardStandardStreams ran.
bool StandardInputWasClosed();
bool StandardOutputWasClosed();
// The name GuardStandardStreams was given; empty before it ran.
const std::string& GuardedProgramName();

// A write past the file-size limit (ulimit -f) fails with "File too large" instead of ending the program
// with SIGXFSZ: for programs that report a failed output themselves.
void FailWritesPastFileSizeLimit();

// Writes bytes to standard output and flushes them: empty when written, otherwise why not (the system's
// error, or that it was closed when the program started).
std::string WriteStandardOutput(std::span<const std::uint8_t> bytes);
// Flushes and closes standard output, for a program that checks it itself (GuardStandardStreams without
// checkOutputAtExit): empty when all that was written to it reached it, otherwise why not.
std::string CloseStandardOutput();
// Standard input and output pass bytes unchanged, line ends included, on every system.
void UseBinaryStandardStreams();

// How an output is written: front to back, or going back to change what it wrote.
enum class OutputAccess { Sequential, Seekable };

// An output being written. Problems are returned as text that completes "cannot write FILE: ". Where the
// system has unnamed files (Linux), the new file has no name in the folder until the commit, so that a
// program killed meanwhile leaves nothing; elsewhere it is a hidden file beside the target
// (".NAME.XXXXXX", or ".calcscreen.XXXXXX" for a long NAME), which a killed program can leave behind.
struct OutputFile {
    std::filesystem::path target;    // the file that gets the bytes: the name given, its links followed
    std::filesystem::path temporary; // a named file beside target being written; empty when there is none
    int descriptor = -1;
    unsigned mode = 0644; // the permissions the renamed file gets: a new file's, or the replaced one's
    long long owner = -1; // the replaced file's owner and group, given where the process may; -1: none
    long long group = -1;
    bool anonymous = false;       // an unnamed file in target's folder, linked in at the commit
    char linkSource[32] = {};     // how the unnamed file is reached ("/proc/self/fd/N")
    std::filesystem::path hidden; // the hidden name the unnamed file is linked under before the rename
    bool open() const { return descriptor >= 0; }

    OutputFile() = default;
    ~OutputFile();                          // discards an output that was not committed
    OutputFile(const OutputFile&) = delete; // a signal handler may know where it is
    OutputFile& operator=(const OutputFile&) = delete;
};

// Empty when name can be written with this access now; otherwise what is in the way (a folder, a missing
// folder, a device or FIFO for a seekable output, no permission). Makes and removes a file beside the
// target to find out, and opens no device or FIFO.
std::string OutputProblem(const std::filesystem::path& name, OutputAccess access);

// Opens the output for name; empty when it is open.
std::string OpenOutput(const std::filesystem::path& name, OutputAccess access, OutputFile& file);

// Whether two names lead to one output: the same file where one exists (also through links and hard links),
// otherwise the same new name in the same folder, the folder known by its identity on the disk (so that
// "x", "./x", the full path and a path through a link or a bind mount are one).
bool SameOutput(const std::filesystem::path& a, const std::filesystem::path& b);

// What a program does while an output waits for a reader of a FIFO: begin before the wait, interrupted
// after each signal that interrupts it (false ends the wait, and the output fails), end after it. Any may
// be empty; by default the wait goes on until a reader comes. (The Python package lets its other threads
// run meanwhile and Ctrl+C end the wait.)
struct FifoWaitHooks {
    void (*begin)() = nullptr;
    bool (*interrupted)() = nullptr;
    void (*end)() = nullptr;
};
void SetFifoWaitHooks(const FifoWaitHooks& hooks);

// Writes all bytes at the end of what was written (Sequential) or at offset (Seekable only); empty when
// written.
std::string WriteOutput(OutputFile& file, std::span<const std::uint8_t> bytes);
std::string WriteOutputAt(OutputFile& file, std::uint64_t offset, std::span<const std::uint8_t> bytes);
// Cuts a seekable output to size bytes.
std::string TruncateOutput(OutputFile& file, std::uint64_t size);

// Forces the bytes to the disk, closes the output and renames it over its target; empty when done. On a
// failure the temporary file is gone and the target is as it was.
std::string CommitOutput(OutputFile& file);

// Closes the output and removes its temporary file; the target stays as it was. Safe to call twice, and
// from a signal handler.
void DiscardOutput(OutputFile& file) noexcept;

// The same from a signal handler, with only async-signal-safe calls: false on a failure (the commit then
// discards the temporary file).
bool WriteOutputAtFromSignal(OutputFile& file, std::uint64_t offset,
                             std::span<const std::uint8_t> bytes) noexcept;
bool TruncateOutputFromSignal(OutputFile& file, std::uint64_t size) noexcept;
void CommitOutputFromSignal(OutputFile& file) noexcept;
// Takes away the named temporary files of the outputs open now: for a signal that ends the program.
void DiscardOutputsFromSignal() noexcept;

// Opens, writes and commits in one step; empty when written.
std::string WriteWholeFile(const std::filesystem::path& name, std::span<const std::uint8_t> bytes);

} // namespace calcscreen
