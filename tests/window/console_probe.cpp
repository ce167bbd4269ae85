// Reads the console as a program does, for the console tests. "lines": opens it headless and prints every
// line read, in brackets, until the input ends. "key-before-open" and "line-before-open": read without
// opening it first.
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
    if (mode != "lines") {
        std::fprintf(stderr, "usage: console_probe lines|key-before-open|line-before-open\n");
        return 2;
    }
    calcscreen::ConsoleOptions options;
    options.programName = "console_probe";
    options.headless = true;
    calcscreen::OpenConsole(options);
    for (;;) {
        std::printf("[%s]\n", calcscreen::ReadLine().c_str()); // the end of input ends the program here
    }
}
