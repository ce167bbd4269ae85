// A program outside the project on the installed window library: a headless run that reads one key,
// recorded into consumer-run.gif.
#include <calcscreen/calcscreen.hpp>
#include <calcscreen/console.hpp>
#include <calcscreen/recording.hpp>
#include <calcscreen/window.hpp>

#include <cstdio>

int main()
{
    using namespace calcscreen;
    ConsoleOptions options;
    options.programName = "consumer";
    options.headless = true;
    OpenConsole(options);
    StartRecording("consumer-run.gif");
    InitScreen();
    const std::uint8_t key = ReadKey(); // a line feed reads as Enter
    CloseConsole();
    return key == 13 ? 0 : 1;
}
