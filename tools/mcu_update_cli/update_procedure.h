#pragma once

#include <cstdint>
#include <string>

#include "update_observer.h"

namespace qhn::cli {

struct UpdateOptions {
    std::string imagePath;
    std::string modelTag;      // the first five characters the image's version string must carry
    uint64_t flashBytes = 0;   // the model's MCU flash: a larger image is refused before the erase
    bool check = false;        // read back and compare after writing
    std::string expectSha256;  // the image's fingerprint must be this one, when given
};

// Runs a whole MCU firmware update through the exported library functions: version, load,
// model check and fingerprint (before the port is opened), connect, erase, write, optional
// check, finish, reboot, disconnect. Stops at the first failure or when a stop is requested;
// the port is always released before it returns.
UpdateOutcome runUpdate(const UpdateOptions& options, const UpdateObserver& observer);

}  // namespace qhn::cli
