// Start-up of a demonstration program in a web page, which has no command line: the options come from the
// page's address, then the run.
#include "main_sequence.hpp"

#include <calcscreen/web/page_options.hpp>

namespace calcscreen {

int RunDemo(int /*argc*/, char** /*argv*/, const char* programName, void (*firstStep)())
{
    return RunDemoWith(PageOptions(programName), firstStep);
}

} // namespace calcscreen
