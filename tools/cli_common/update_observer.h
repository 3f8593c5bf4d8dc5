#pragma once

#include <functional>
#include <string>

namespace qhn::cli {

// A stage a technician sees a progress bar for ("Erase flash", "Update", ...).
struct StageProgress {
    const char* stage = "";
    int percent = 0;
    double bytesPerSecond = 0;  // of the block transfer so far; 0 while nothing is transferred
};

enum class UpdateResult { kUpdated, kFailed, kInterrupted };

// Outcome of an update or of one of its steps: on failure or interruption, one line saying what
// happened and what it means for the device.
struct UpdateOutcome {
    UpdateResult result = UpdateResult::kFailed;
    std::string reason;
    bool eraseBegan = false;  // whether the erase command was sent: the old firmware may be gone
};

// How one step of the update ended and how long it took.
struct StepReport {
    std::string name;
    UpdateResult result = UpdateResult::kFailed;
    double seconds = 0;
};

// What the update is about to write: the image's version text and its file's SHA-256.
struct ImageIdentity {
    std::string version;
    std::string sha256;
};

struct UpdateObserver {
    std::function<void(const std::string& line)> info;
    std::function<void(const StageProgress& progress)> progress;
    // Asked between library calls; true ends the update at that point.
    std::function<bool()> stopRequested;
    std::function<void(const ImageIdentity& image)> imageIdentified;
    std::function<void(const StepReport& step)> stepEnded;
    // Called once the image is checked, right before the device is touched: "" lets the update
    // go on, anything else is why it must not (the update then ends with that reason).
    std::function<std::string()> aboutToTouchTheDevice;
};

}  // namespace qhn::cli
