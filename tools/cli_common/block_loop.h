#pragma once

#include <cstdint>
#include <functional>

#include "update_observer.h"

namespace qhn::cli {

// A block loop of an update library (writing or verifying): one library call per block until
// the library reports the loop finished. Both libraries return 1 for a block done and for a
// loop finished.
struct BlockLoop {
    const char* stage;
    int32_t (*doBlock)();
    int32_t (*isFinished)(int32_t* percent);  // writes the percentage done
    // The outcome of a block call that returned `status` instead of 1.
    std::function<UpdateOutcome(int32_t status)> failed;
    uint64_t totalBytes = 0;  // for the transfer speed; 0 when unknown
};

// Runs the loop, showing progress with the transfer speed, and returns `interrupted` when a
// stop is requested between blocks.
UpdateOutcome runBlockLoop(const BlockLoop& loop, const UpdateOutcome& interrupted,
                           const UpdateObserver& observer);

}  // namespace qhn::cli
