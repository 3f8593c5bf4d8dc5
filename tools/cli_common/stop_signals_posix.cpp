/*
 * Records SIGINT or SIGTERM in one flag for the update to poll, and lets a thread hold both back
 * for the length of a scope.
 */
#include "stop_signals.h"

#include <pthread.h>

namespace qhn::cli {

namespace {

// A handler may interrupt any instruction, which this type allows for; a later signal replaces an
// earlier one.
volatile sig_atomic_t receivedSignal = 0;

void recordSignal(int signal) { receivedSignal = signal; }

sigset_t stopSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

}  // namespace

void installStopSignalHandler() {
    struct sigaction action {};
    action.sa_handler = recordSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted waits and reads carry on; the update stops at its next step.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int stopSignal() { return receivedSignal; }

StopSignalsDeferred::StopSignalsDeferred() {
    const sigset_t stop = stopSignalSet();
    pthread_sigmask(SIG_BLOCK, &stop, &previous_);
}

// Puts the saved mask back rather than unblocking both signals, so an inner guard leaves an outer
// one in force.
StopSignalsDeferred::~StopSignalsDeferred() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

}  // namespace qhn::cli
