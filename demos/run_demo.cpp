// Start-up of a demonstration program from its command line: its options, then the run.
#include "demo_keys.hpp"
#include "main_sequence.hpp"

#include <calcscreen/console.hpp>
#include <calcscreen/console/cli.hpp>
#include <calcscreen/console/program_fonts.hpp>

#include <string>

namespace calcscreen {

int RunDemo(int argc, char** argv, const char* programName, void (*firstStep)())
{
    ConsoleOptions options;
    options.programName = programName;
    CLI::App app{std::string(programName) +
                     ": shows the calculator display's glyph sheet, a sine curve and the text "
                     "screen.\n" CALCSCREEN_DEMO_KEYS "\n"
                     "In the window: Alt+Enter toggles fullscreen, PrintScreen or Ctrl+F5 saves a "
                     "screenshot.",
                 programName};
    AddConsoleOptions(app, options);
    if (const auto exitCode = ParseConsoleCommandLine(app, argc, argv, options)) {
        return *exitCode;
    }
    InitProgramFonts(programName); // the fonts, or what is wrong with them and the end
    return RunDemoWith(options, firstStep);
}

} // namespace calcscreen
