// An output that waits for a reader of a FIFO, from Python: the interpreter's other threads run meanwhile,
// and a signal whose Python handler raises (Ctrl+C's KeyboardInterrupt) ends the wait with that exception.
#include "bindings.hpp"

#include <calcscreen/files/files.hpp>

#include <Python.h>

namespace calcscreen::python {

namespace {

thread_local PyThreadState* Waiting = nullptr; // this thread's state while it waits without the lock

void LetOthersRun()
{
    if (PyGILState_Check() != 0) {
        Waiting = PyEval_SaveThread();
    }
}

bool GoOnAfterSignal()
{
    if (Waiting == nullptr) {
        return true;
    }
    PyEval_RestoreThread(Waiting);
    const bool goOn = PyErr_CheckSignals() == 0; // a handler that raised leaves its exception set
    Waiting = PyEval_SaveThread();
    return goOn;
}

void TakeTheLockBack()
{
    if (Waiting != nullptr) {
        PyEval_RestoreThread(Waiting);
        Waiting = nullptr;
    }
}

} // namespace

void BindFifoWait(nanobind::module_& /*module*/)
{
    SetFifoWaitHooks({LetOthersRun, GoOnAfterSignal, TakeTheLockBack});
}

} // namespace calcscreen::python
