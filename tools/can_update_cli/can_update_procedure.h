#pragma once

#include <cstdint>
#include <string>

#include "update_observer.h"

namespace qhn::cli {

struct CanUpdateOptions {
    std::string imagePath;
    int32_t channel = 0;       // CAN_UPDATE_CHANNEL_CAN1 or CAN_UPDATE_CHANNEL_CAN2
    std::string channelName;   // "CAN1" or "CAN2"
    std::string expectSha256;  // the image's fingerprint must be this one, when given
};

// Runs a whole CAN module firmware update through the CAN update library's functions: version,
// load, model tag and fingerprint (before the channel is opened), connect, erase, write,
// verify, finish, disconnect. Stops at the first failure or when a stop is requested; the
// channel is always closed before it returns.
UpdateOutcome runCanUpdate(const CanUpdateOptions& options, const UpdateObserver& observer);

}  // namespace qhn::cli
