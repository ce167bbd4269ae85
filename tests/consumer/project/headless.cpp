// A program outside the project on the installed window library: a headless run that reads one key,
// recorded into consumer-run.gif where the package records.
#include <calcscreen/calcscreen.hpp>
#include <calcscreen/console.hpp>
#include <calcscreen/recording.hpp>

#include <cstdio>
#include <stdexcept>

int main()
{
    using namespace calcscreen;
    ConsoleOptions options;
    options.programName = "consumer";
    options.headless = true;
    OpenConsole(options);
    try {
        StartRecording("consumer-run.gif");
    } catch (const std::runtime_error& error) { // a build without giflib records nothing
        std::fprintf(stderr, "%s\n", error.what());
    }
    InitScreen();
    const std::uint8_t key = ReadKey(); // a line feed reads as Enter
    CloseConsole();
    return key == 13 ? 0 : 1;
}
