#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace qhn::cli {

struct UpdateOptions {
    std::string imagePath;
    std::string modelTag;  // the first five characters the image's version string must carry
    bool check = false;    // read back and compare after writing
};

// The stages a technician sees, in order.
enum class Stage { kErase, kWrite, kCheck };

struct UpdateObserver {
    std::function<void(const std::string& line)> info;
    std::function<void(Stage stage, int percent)> progress;
};

// Outcome: empty reason on success, otherwise one line saying what failed and why.
struct UpdateOutcome {
    bool ok = false;
    std::string reason;
};

// Runs a whole MCU firmware update through the exported library functions in their calling
// order: version, connect, load, model check, erase, write, optional check, finish, reboot,
// disconnect. Stops at the first failure.
UpdateOutcome runUpdate(const UpdateOptions& options, const UpdateObserver& observer);

}  // namespace qhn::cli
