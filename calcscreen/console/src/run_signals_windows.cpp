// The end of a run by Ctrl+C or a closed console window on Windows: the open front end gives back what it
// took (the console window's mode), then the default handling ends the process.
#include "run_signals.hpp"

#include "run_start.hpp"

#include <windows.h>

namespace calcscreen {

namespace {

bool Armed = false;

BOOL WINAPI OnControl(DWORD /*event*/)
{
    CloseFrontendFromSignal();
    return FALSE;
}

} // namespace

void ArmRunSignals()
{
    if (!Armed) {
        Armed = true;
        ::SetConsoleCtrlHandler(OnControl, TRUE);
    }
}

} // namespace calcscreen
