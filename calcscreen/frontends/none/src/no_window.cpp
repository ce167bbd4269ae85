// The front end of a build without a display (no SDL2): a run that wants a window is refused, so that
// programs run headless only.
#include <calcscreen/console/frontend_seam.hpp>

#include <deque>
#include <string>

namespace calcscreen {

namespace {

std::string Refuse(const ConsoleOptions& /*options*/)
{
    return NoDisplayProblem("this build has no window, it was made without SDL2");
}
void Nothing() {}
bool NoKeys(std::deque<std::uint8_t>& /*keys*/) { return false; }

} // namespace

const ConsoleFrontend NoDisplayFrontend{EveryRun, Refuse, Nothing, Nothing, NoKeys, Nothing, nullptr, false};

} // namespace calcscreen
