#pragma once

#include <signal.h>

namespace qhn::cli {

// SIGINT and SIGTERM ask the update to stop: the handler only records the signal, and the
// update looks at it between library calls, so the port is always released in order.
void installStopSignalHandler();
// The stop signal received, or 0.
int stopSignal();

// Keeps SIGINT and SIGTERM from the calling thread while alive. Threads started meanwhile
// inherit the mask, so the signals interrupt only the controlling thread. Windows delivers them
// on a thread of its own, so there it does nothing.
class StopSignalsDeferred {
  public:
#ifdef _WIN32
    StopSignalsDeferred() {}  // user-provided: the guard's scope is its use
#else
    StopSignalsDeferred();
    ~StopSignalsDeferred();
#endif
    StopSignalsDeferred(const StopSignalsDeferred&) = delete;
    StopSignalsDeferred& operator=(const StopSignalsDeferred&) = delete;

#ifndef _WIN32
  private:
    sigset_t previous_;
#endif
};

}  // namespace qhn::cli
