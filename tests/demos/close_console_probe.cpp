// Reads one key headless, closes the console, then says on standard output whether the terminal on its
// standard input has its own settings back (echo and line editing), before the program ends.
#include <calcscreen/calcscreen.hpp>
#include <calcscreen/console.hpp>

#include <cstdio>
#include <termios.h>
#include <unistd.h>

int main()
{
    calcscreen::InitCalcScreen();
    calcscreen::ConsoleOptions options;
    options.programName = "close_console_probe";
    options.headless = true;
    calcscreen::OpenConsole(options);
    calcscreen::ReadKey();
    calcscreen::CloseConsole();
    termios settings{};
    const bool cooked = ::tcgetattr(STDIN_FILENO, &settings) == 0 && (settings.c_lflag & ICANON) != 0 &&
                        (settings.c_lflag & ECHO) != 0;
    std::printf("%s\n", cooked ? "given back" : "still raw");
    return 0;
}
