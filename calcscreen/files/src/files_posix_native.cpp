// The file layer's rules on a desktop POSIX system: the disk, the user's creation mask and the program's
// file in /proc.
#include "system_rules.hpp"

#include <calcscreen/files/files.hpp>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace calcscreen {

int SyncToDisk(int fd) { return ::fsync(fd); }

mode_t CreationMask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

bool CloseStandardOutputStream() { return std::fclose(stdout) == 0; }

std::filesystem::path RunningProgramDirectory()
{
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return std::filesystem::current_path(error);
    }
    return program.parent_path();
}

} // namespace calcscreen
