// Folders for the files a test writes: a scratch folder removed at the end of its scope, or a named folder
// under the working directory kept for a look after the run.
#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace calcscreen::test {

// A fresh folder under the temporary directory, readable by everyone (so that a child running as another
// user may use it), removed with its contents at the end of its scope.
class ScratchDir {
  public:
    ScratchDir()
    {
        namespace fs = std::filesystem;
#ifdef _WIN32
        // No mkdtemp: a name made of the time and a counter, tried until one is free.
        static unsigned counter = 0;
        for (int attempt = 0;; ++attempt) {
            const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
            path_ = fs::temp_directory_path() /
                    ("calcscreen-test-" + std::to_string(stamp) + "-" + std::to_string(counter++));
            if (fs::create_directory(path_)) {
                break;
            }
            if (attempt == 100) {
                throw std::runtime_error("cannot make a scratch folder");
            }
        }
#else
        std::string pattern = (fs::temp_directory_path() / "calcscreen-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a scratch folder");
        }
        path_ = pattern;
#endif
        fs::permissions(path_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec);
    }
    ~ScratchDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// The folder "work/NAME" under the working directory, emptied if it was there.
inline std::filesystem::path FreshDirectory(const std::string& name)
{
    const std::filesystem::path directory = std::filesystem::current_path() / "work" / name;
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    return directory;
}

} // namespace calcscreen::test
