#include "stop_signals.h"

#include <csignal>

namespace qhn::cli {

namespace {

volatile std::sig_atomic_t receivedSignal = 0;

void recordSignal(int signal) {
    receivedSignal = signal;
    // The runtime resets the handler before it calls it; a second Ctrl+C is recorded too.
    std::signal(signal, recordSignal);
}

}  // namespace

// The console delivers Ctrl+C (SIGINT) on a thread of its own, so no thread has to keep it away
// from the others.
void installStopSignalHandler() {
    std::signal(SIGINT, recordSignal);
    std::signal(SIGTERM, recordSignal);
}

int stopSignal() { return receivedSignal; }

}  // namespace qhn::cli
