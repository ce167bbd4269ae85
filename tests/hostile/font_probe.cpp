// Starts the library with the fonts of the directory given as its argument, as a program does, and then
// reports how many bytes the process read while starting (from /proc/self/io), so that a test can see that
// a huge font file is not read whole.
#include <calcscreen/calcscreen.hpp>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Bytes this process has read so far; -1 when the kernel does not say.
long long BytesRead()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value) {
        if (key == "rchar:") {
            return value;
        }
    }
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FONT-DIRECTORY\n", argv[0]);
        return 2;
    }
    const long long before = BytesRead();
    calcscreen::InitCalcScreen(argv[1]);
    const long long after = BytesRead();
    std::printf("started, read %lld bytes\n", before < 0 || after < 0 ? -1 : after - before);
    return 0;
}
