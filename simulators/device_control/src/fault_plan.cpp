/*
 * Decides whether a simulated call fails and how long it is delayed, from entries kept per
 * function name. The setters fill the entries; takeFailure and latencyMs look at the function's
 * own entry first, then at the one for every function. takeFailure uses up the counters, so it is
 * to be asked once per call.
 */
#include "fault_plan.h"

#include <algorithm>

namespace qhn::device_sim {

void FaultPlan::failNext(const std::string& function, int32_t count) {
    failAfter(function, 0, count);
}

void FaultPlan::failAfter(const std::string& function, int32_t passing, int32_t count) {
    // Replaces an earlier count and pass-through, but leaves the failAlways flag and latency of
    // the entry alone.
    Entry& entry = entries_[function];
    entry.failNext = std::max(count, 0);
    entry.passBeforeFailing = entry.failNext > 0 ? std::max(passing, 0) : 0;
}

void FaultPlan::failAlways(const std::string& function, bool fail) {
    entries_[function].failAlways = fail;
}

void FaultPlan::setLatency(const std::string& function, int32_t ms) {
    entries_[function].latencyMs = std::max(ms, 0);
}

bool FaultPlan::takeFailure(const std::string& function) {
    // After failAfter(f, 1, 2), calls of f pass, fail, fail, then pass. A call its own entry lets
    // through still goes on to the shared entry, which may fail it.
    for (const std::string& name : {function, std::string(kEveryFunction)}) {
        const auto found = entries_.find(name);
        if (found == entries_.end()) continue;
        Entry& entry = found->second;
        if (entry.failAlways) return true;
        if (entry.failNext > 0 && entry.passBeforeFailing > 0) {
            --entry.passBeforeFailing;
        } else if (entry.failNext > 0) {
            --entry.failNext;
            return true;
        }
    }
    return false;
}

int32_t FaultPlan::latencyMs(const std::string& function) const {
    for (const std::string& name : {function, std::string(kEveryFunction)}) {
        const auto found = entries_.find(name);
        // A latency of 0 counts as set, so it overrides the shared one.
        if (found != entries_.end() && found->second.latencyMs >= 0) {
            return found->second.latencyMs;
        }
    }
    return 0;
}

}  // namespace qhn::device_sim
