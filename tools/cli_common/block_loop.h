#pragma once

#include <cstdint>
#include <functional>

#include "update_observer.h"

namespace qhn::cli {

// A block loop of an update library (writing or verifying): one library call per block until
// the library reports the loop finished.
struct BlockLoop {
    const char* stage;
    // Transfers the next block: kUpdated, or the failure.
    std::function<UpdateOutcome()> doBlock;
    // True once the loop is done; writes the percentage done.
    std::function<bool(int32_t* percent)> isFinished;
    uint64_t totalBytes = 0;  // for the transfer speed; 0 when unknown
};

// Runs the loop, showing progress with the transfer speed, and returns `interrupted` when a
// stop is requested between blocks.
UpdateOutcome runBlockLoop(const BlockLoop& loop, const UpdateOutcome& interrupted,
                           const UpdateObserver& observer);

}  // namespace qhn::cli
