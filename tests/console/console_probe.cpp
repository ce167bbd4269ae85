// Reads the console without opening it first, as a program may by mistake: "key-before-open" reads a key,
// "line-before-open" a line.
#include <calcscreen/console.hpp>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "key-before-open") {
        std::printf("read %d\n", calcscreen::ReadKey());
        return 0;
    }
    if (mode == "line-before-open") {
        std::printf("read [%s]\n", calcscreen::ReadLine().c_str());
        return 0;
    }
    std::fprintf(stderr, "usage: console_probe key-before-open|line-before-open\n");
    return 2;
}
