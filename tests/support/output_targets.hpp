// The kinds of target an output can be given, made in a scratch folder, and what each must look like after
// a program wrote to it: a regular file or no file replaced by the new file, a link followed and kept, a
// FIFO or a device written straight and kept, a folder refused. POSIX only.
#pragma once

#include "files.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace calcscreen::test {

enum class TargetKind { Regular, Missing, LinkToFile, LinkToMissing, Fifo, Device, Folder };

inline const char* Describe(TargetKind kind)
{
    switch (kind) {
    case TargetKind::Regular:
        return "a regular file";
    case TargetKind::Missing:
        return "no file";
    case TargetKind::LinkToFile:
        return "a link to a file";
    case TargetKind::LinkToMissing:
        return "a link to a missing file";
    case TargetKind::Fifo:
        return "a FIFO";
    case TargetKind::Device:
        return "a device";
    default:
        return "a folder";
    }
}

inline constexpr TargetKind AllTargetKinds[] = {
    TargetKind::Regular, TargetKind::Missing, TargetKind::LinkToFile, TargetKind::LinkToMissing,
    TargetKind::Fifo,    TargetKind::Device,  TargetKind::Folder};

// Everything read from a FIFO by a reader that waits beside the writer, from the first byte until the
// writer closes it (or until Finish is called without any writer).
class FifoDrain {
  public:
    explicit FifoDrain(const std::filesystem::path& fifo)
        : fd_(::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)), reader_([this] { Read(); })
    {
    }
    ~FifoDrain() { Finish(); }
    FifoDrain(const FifoDrain&) = delete;
    FifoDrain& operator=(const FifoDrain&) = delete;

    std::string Finish()
    {
        stop_ = true;
        if (reader_.joinable()) {
            reader_.join();
        }
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
        return bytes_;
    }

  private:
    void Read()
    {
        char buffer[4096];
        bool started = false;
        while (fd_ >= 0) {
            pollfd ready{fd_, POLLIN, 0};
            ::poll(&ready, 1, 20);
            const ssize_t got = ::read(fd_, buffer, sizeof buffer);
            if (got > 0) {
                bytes_.append(buffer, static_cast<std::size_t>(got));
                started = true;
            } else if ((got == 0 && started) || (stop_ && !started)) {
                return; // the writer has closed it, or none came
            } else if (got < 0 && errno != EAGAIN && errno != EINTR) {
                return;
            }
        }
    }

    int fd_;
    std::atomic<bool> stop_{false};
    std::string bytes_;
    std::thread reader_;
};

// One target of a kind, made in folder under name; Ready() is false (and the test skips it) where the kind
// cannot be made here (a device needs root).
class OutputTarget {
  public:
    OutputTarget(const std::filesystem::path& folder, const std::string& name, TargetKind kind)
        : kind_(kind), path_(folder / name), linked_(folder / ("linked-" + name))
    {
        namespace fs = std::filesystem;
        switch (kind) {
        case TargetKind::Regular:
            std::ofstream(path_) << "an older file";
            break;
        case TargetKind::Missing:
            break;
        case TargetKind::LinkToFile:
            std::ofstream(linked_) << "an older file";
            fs::create_symlink(linked_.filename(), path_);
            break;
        case TargetKind::LinkToMissing:
            fs::create_symlink(linked_.filename(), path_);
            break;
        case TargetKind::Fifo:
            ready_ = ::mkfifo(path_.c_str(), 0644) == 0;
            if (ready_) {
                drain_ = std::make_unique<FifoDrain>(path_);
            }
            break;
        case TargetKind::Device:
            ready_ = ::geteuid() == 0 && ::mknod(path_.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
            break;
        case TargetKind::Folder:
            fs::create_directory(path_);
            break;
        }
    }

    bool Ready() const { return ready_; }
    TargetKind Kind() const { return kind_; }
    const std::filesystem::path& Path() const { return path_; }

    // What a writer put there: the file's bytes, the FIFO's, or nothing for a device or a folder.
    std::string Written()
    {
        switch (kind_) {
        case TargetKind::LinkToFile:
        case TargetKind::LinkToMissing:
            return Contents(linked_);
        case TargetKind::Fifo:
            return drain_ ? drain_->Finish() : std::string();
        case TargetKind::Device:
        case TargetKind::Folder:
            return {};
        default:
            return Contents(path_);
        }
    }

    // The target is still of its kind (a link still a link, a FIFO a FIFO, ...), and the folder holds no
    // temporary file.
    void ExpectKept(const std::string& what) const
    {
        namespace fs = std::filesystem;
        const fs::file_status status = fs::symlink_status(path_);
        switch (kind_) {
        case TargetKind::LinkToFile:
        case TargetKind::LinkToMissing:
            EXPECT_TRUE(fs::is_symlink(status)) << what << ": the link was replaced";
            break;
        case TargetKind::Fifo:
            EXPECT_TRUE(fs::is_fifo(status)) << what << ": the FIFO was replaced";
            break;
        case TargetKind::Device:
            EXPECT_TRUE(fs::is_character_file(status)) << what << ": the device was replaced";
            break;
        case TargetKind::Folder:
            EXPECT_TRUE(fs::is_directory(status) && fs::is_empty(path_)) << what << ": the folder changed";
            break;
        default:
            break;
        }
        for (const auto& entry : fs::directory_iterator(path_.parent_path())) {
            const std::string name = entry.path().filename().string();
            for (const fs::path& written : {path_, linked_}) {
                EXPECT_NE(name.rfind("." + written.filename().string() + ".", 0), 0U)
                    << what << ": a temporary file was left: " << entry.path();
            }
        }
    }

  private:
    TargetKind kind_;
    std::filesystem::path path_;
    std::filesystem::path linked_;
    bool ready_ = true;
    std::unique_ptr<FifoDrain> drain_;
};

} // namespace calcscreen::test
