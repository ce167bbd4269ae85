// Runs one operation with its k-th allocation failing (the program's operator new replaced), to show that
// a failed allocation is reported and leaves no file. Usage: allocation_probe screenshot|recording|keys K:
// a screenshot; a headless run recorded from its start; a headless run whose key reading fails. Exit code
// 0: done without a failure; 3: the screenshot reported its failure; the run's own codes otherwise.
#include <calcscreen/calcscreen.hpp>
#include <calcscreen/console.hpp>
#include <calcscreen/display.hpp>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>

namespace {

long FailAt = 0; // the armed allocation that fails; 0: none
long Count = 0;
bool Armed = false;

void Arm(long k)
{
    FailAt = k;
    Count = 0;
    Armed = true;
}

void* Allocate(std::size_t size)
{
    if (Armed && ++Count == FailAt) {
        Armed = false;
        throw std::bad_alloc();
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: allocation_probe screenshot|recording|keys K\n");
        return 2;
    }
    const std::string what = argv[1];
    const long k = std::atol(argv[2]);
    using namespace calcscreen;
    InitCalcScreen();
    InitScreen();
    PutTextChar('A');
    try {
        if (what == "screenshot") {
            Arm(k);
            SaveScreenshot("shot.png");
        } else {
            ConsoleOptions options;
            options.programName = "allocation_probe";
            options.headless = true;
            if (what == "recording") {
                options.recordFile = "run.gif";
                Arm(k);
            }
            OpenConsole(options);
            if (what == "keys") {
                Arm(k);
            }
            ReadKey();
            PutTextChar('B');
            ReadKey();
            CloseConsole();
        }
    } catch (const std::exception& e) {
        Armed = false;
        std::fprintf(stderr, "%s\n", e.what());
        return 3;
    }
    Armed = false;
    return 0;
}
