// The signals that finish a recording on POSIX systems: Ctrl+C, SIGTERM, SIGHUP and SIGQUIT, blocked in
// the thread's signal mask while a frame is written.
#include "finish_signals.hpp"

#include <calcscreen/record/recorder.hpp>

#include <algorithm>
#include <csignal>
#include <iterator>
#include <pthread.h>

namespace calcscreen {

namespace {

constexpr int FinishSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
sigset_t Saved{};

} // namespace

bool SignalFinishesRecording(int signal)
{
    return std::find(std::begin(FinishSignals), std::end(FinishSignals), signal) != std::end(FinishSignals);
}

void HoldFinishSignals()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : FinishSignals) {
        sigaddset(&set, signal);
    }
    pthread_sigmask(SIG_BLOCK, &set, &Saved);
}

void ReleaseFinishSignals() { pthread_sigmask(SIG_SETMASK, &Saved, nullptr); }

} // namespace calcscreen
