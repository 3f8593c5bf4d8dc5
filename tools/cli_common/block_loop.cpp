/*
 * Calls an update library block by block until it reports the end, turning its status codes into
 * an UpdateOutcome and telling the observer the progress after each finished block.
 */
#include "block_loop.h"

#include <algorithm>
#include <chrono>
#include <string>

namespace qhn::cli {

UpdateOutcome interruptedOutcome(const char* device, bool eraseStarted) {
    const std::string name = device;
    return {UpdateResult::kInterrupted,
            eraseStarted
                ? "interrupted after the flash erase began: " + name +
                      " has no complete firmware now and needs a new update before it "
                      "can run"
                : "interrupted before the flash erase: " + name + " still has its old firmware"};
}

UpdateOutcome runBlockLoop(const BlockLoop& loop, const UpdateOutcome& interrupted,
                           const UpdateObserver& observer) {
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        // A stop that arrives during the last block goes unnoticed here: the loop is then finished
        // and ends as kUpdated.
        if (observer.stopRequested()) return interrupted;
        const int32_t status = loop.doBlock();
        if (status != 1) return loop.failed(status);
        int32_t percent = 0;
        const bool finished = loop.isFinished(&percent) == 1;
        // The percentage is clamped for this calculation, so a value of 120 counts as 100; with
        // 2048 bytes and 50 percent the result is 1024. The speed is the average since the loop
        // began.
        const double bytes =
            static_cast<double>(loop.totalBytes) * std::clamp(percent, 0, 100) / 100;
        const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
        observer.progress({loop.stage, percent, seconds.count() > 0 ? bytes / seconds.count() : 0});
        if (finished) return {UpdateResult::kUpdated, {}};
    }
}

}  // namespace qhn::cli
