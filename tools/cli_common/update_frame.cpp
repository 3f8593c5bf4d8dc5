/*
 * Runs load, connect and write in turn and returns the first outcome that is not kUpdated;
 * disconnect runs only after a successful connect.
 */
#include "update_frame.h"

#include "stop_signals.h"

namespace qhn::cli {

UpdateOutcome runUpdateFrame(const UpdateParts& parts, const UpdateObserver& observer) {
    const UpdateOutcome loaded = timedStep(observer, "load", parts.load);
    if (loaded.result != UpdateResult::kUpdated) return loaded;
    const UpdateOutcome connected = timedStep(observer, "connect", [&parts] {
        int32_t status = 0;
        {
            // The inner block ends the guard as soon as connect returns, before connectFailed is
            // called.
            const StopSignalsDeferred deferred;
            status = parts.connect();
        }
        return status == 1 ? UpdateOutcome{UpdateResult::kUpdated, {}}
                           : parts.connectFailed(status);
    });
    if (connected.result != UpdateResult::kUpdated) return connected;
    const UpdateOutcome outcome = parts.write();
    parts.disconnect();
    return outcome;
}

}  // namespace qhn::cli
