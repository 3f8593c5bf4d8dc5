#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace qhn::cli {

struct UpdateOptions {
    std::string imagePath;
    std::string modelTag;     // the first five characters the image's version string must carry
    uint64_t flashBytes = 0;  // the model's MCU flash: a larger image is refused before the erase
    bool check = false;       // read back and compare after writing
};

// The stages a technician sees, in order.
enum class Stage { kErase, kWrite, kCheck };

struct StageProgress {
    Stage stage = Stage::kErase;
    int percent = 0;
    double bytesPerSecond = 0;  // of the block transfer so far; 0 while the erase runs
};

struct UpdateObserver {
    std::function<void(const std::string& line)> info;
    std::function<void(const StageProgress& progress)> progress;
    // Asked between library calls; true ends the update at that point.
    std::function<bool()> stopRequested;
};

enum class UpdateResult { kUpdated, kFailed, kInterrupted };

// Outcome: on failure or interruption, one line saying what happened and what it means for
// the MCU.
struct UpdateOutcome {
    UpdateResult result = UpdateResult::kFailed;
    std::string reason;
};

// Runs a whole MCU firmware update through the exported library functions: version, load and
// model check (before the port is opened), connect, erase, write, optional check, finish,
// reboot, disconnect. Stops at the first failure or when a stop is requested; the port is always
// released before it returns.
UpdateOutcome runUpdate(const UpdateOptions& options, const UpdateObserver& observer);

}  // namespace qhn::cli
