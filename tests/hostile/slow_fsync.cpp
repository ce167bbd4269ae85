// Preloaded into a program under test (LD_PRELOAD): every fsync waits 100 ms first, so that a signal sent
// meanwhile comes while the program is on its way to the disk. A signal that reaches the program ends the
// wait early.
#include <ctime>
#include <sys/syscall.h>
#include <unistd.h>

extern "C" int fsync(int fd)
{
    const timespec pause{0, 100'000'000};
    ::nanosleep(&pause, nullptr);
    return static_cast<int>(::syscall(SYS_fsync, fd));
}
