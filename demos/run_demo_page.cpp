// Start-up of a demonstration program in a web page, which has no command line: the options come from the
// page's address, then the run.
#include "main_sequence.hpp"

#include <calcscreen/calcscreen.hpp>
#include <calcscreen/web/page_options.hpp>

namespace calcscreen {

int RunDemo(int /*argc*/, char** /*argv*/, const char* programName, void (*firstStep)())
{
    InitCalcScreen(); // the fonts packed into the page, or the library's message and the end
    return RunDemoWith(PageOptions(programName), firstStep);
}

} // namespace calcscreen
