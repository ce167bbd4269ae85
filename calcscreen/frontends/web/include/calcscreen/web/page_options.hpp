// The options of a program's run in a web page. A page has no command line: what it asks for comes from
// the page's address (?aspect=1 for the 4:3 picture).
#pragma once

#include <calcscreen/console.hpp>

namespace calcscreen {

// The console options for OpenConsole in a page: programName and what the page's address asks for.
ConsoleOptions PageOptions(const char* programName);

} // namespace calcscreen
