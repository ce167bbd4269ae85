// The console of a build without a window (no SDL2): programs run headless only.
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

constexpr ConsoleFrontend NoWindow{Refuse, Nothing, Nothing, NoKeys, Nothing, false};

} // namespace

void OpenConsole(const ConsoleOptions& options)
{
    OpenConsoleWith(options, options.headless ? StandardInputFrontend() : NoWindow);
}

} // namespace calcscreen
