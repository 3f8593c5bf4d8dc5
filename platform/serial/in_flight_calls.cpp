/*
 * Counts calls in and out under the mutex that also guards the closed flag, so a call either came
 * in before close() or finds ok false.
 */
#include "in_flight_calls.h"

namespace qhn::serial {

InFlightCalls::Call::Call(InFlightCalls& calls) : ok(enter(calls)), calls_(calls) {}

InFlightCalls::Call::~Call() {
    std::lock_guard<std::mutex> lock(calls_.mutex_);
    if (--calls_.inside_ == 0) calls_.idle_.notify_all();
}

bool InFlightCalls::Call::enter(InFlightCalls& calls) {
    std::lock_guard<std::mutex> lock(calls.mutex_);
    // A refused call is counted too, because the destructor takes one off in either case.
    ++calls.inside_;
    return !calls.closed_;
}

bool InFlightCalls::Call::closing() const {
    std::lock_guard<std::mutex> lock(calls_.mutex_);
    return calls_.closed_;
}

bool InFlightCalls::close(const std::function<void()>& wake) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (closed_) return false;
    closed_ = true;
    // Runs with the mutex held, so wake must not begin or end a Call itself.
    wake();
    idle_.wait(lock, [this] { return inside_ == 0; });
    return true;
}

}  // namespace qhn::serial
