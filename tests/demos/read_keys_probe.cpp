// Reads keys headless up to Enter, then says on standard output which codes they were, in one line
// ("97 0 77 13" for a, Right, Enter).
#include <calcscreen/calcscreen.hpp>
#include <calcscreen/console.hpp>

#include <cstdint>
#include <cstdio>
#include <string>

int main()
{
    calcscreen::InitCalcScreen();
    calcscreen::ConsoleOptions options;
    options.programName = "read_keys_probe";
    options.headless = true;
    calcscreen::OpenConsole(options);
    std::string codes;
    for (std::uint8_t key = 0; key != 13;) {
        key = calcscreen::ReadKey();
        codes += (codes.empty() ? "" : " ") + std::to_string(key);
    }
    calcscreen::CloseConsole();
    std::printf("%s\n", codes.c_str());
    return 0;
}
