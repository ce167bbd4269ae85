// The signals that end a run: what the run leaves is put right before the program goes.
#include "run_signals.hpp"

#include "run_start.hpp"

#include <calcscreen/files/files.hpp>
#include <calcscreen/record/recorder.hpp>

#include <csignal>

namespace calcscreen {

namespace {

// Every signal whose default action ends the program.
constexpr int Ending[] = {SIGHUP,  SIGINT,    SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
                          SIGFPE,  SIGUSR1,   SIGSEGV, SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,
                          SIGXCPU, SIGVTALRM, SIGPROF, SIGSYS,  SIGIO,   SIGPWR,  SIGSTKFLT};
// A fault of the program itself, which the instruction raises again when the handler returns.
bool Fault(int signal)
{
    return signal == SIGILL || signal == SIGBUS || signal == SIGFPE || signal == SIGSEGV;
}

struct sigaction Previous[NSIG];
bool Armed = false;

// Only async-signal-safe calls in here.
void OnEndingSignal(int signal, siginfo_t* info, void* /*context*/)
{
    if (SignalFinishesRecording(signal)) {
        FinishRecordingFromSignal();
    }
    DiscardOutputsFromSignal();
    CloseFrontendFromSignal();
    ::sigaction(signal, &Previous[signal], nullptr);
    // A fault the processor raised comes again on return, under what handled it before; any other
    // signal is raised again, to be delivered once this handler returns.
    if (!(Fault(signal) && info != nullptr && info->si_code > 0)) {
        ::raise(signal);
    }
}

} // namespace

void ArmRunSignals()
{
    if (Armed) {
        return;
    }
    Armed = true;
    // While one ending signal is handled the others wait, so that its work (finishing the recording) is
    // done before any of them ends the program.
    sigset_t others;
    sigemptyset(&others);
    for (const int signal : Ending) {
        sigaddset(&others, signal);
    }
    for (const int signal : Ending) {
        struct sigaction ours {};
        ours.sa_sigaction = OnEndingSignal;
        ours.sa_mask = others;
        ours.sa_flags = SA_SIGINFO | SA_RESTART;
        ::sigaction(signal, nullptr, &Previous[signal]);
        // A signal the program ignores (nohup) stays ignored. One it handles is its handler's, which may go
        // on with the run (in Python, Ctrl+C is an exception that ends the run as the program unwinds);
        // only a fault, after which no program goes on, passes through here on its way to that handler.
        const auto before = Previous[signal].sa_handler;
        if (before == SIG_DFL || (before != SIG_IGN && Fault(signal))) {
            ::sigaction(signal, &ours, nullptr);
        }
    }
}

} // namespace calcscreen
