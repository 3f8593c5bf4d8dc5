#pragma once

#include <cstdint>
#include <functional>

#include "update_observer.h"

namespace qhn::cli {

// The parts of an update through a device library.
struct UpdateParts {
    // Loads and checks the image; touches no device.
    std::function<UpdateOutcome()> load;
    // Opens the connection: the library's status, 1 on success.
    std::function<int32_t()> connect;
    std::function<UpdateOutcome(int32_t status)> connectFailed;
    // The rest over the open connection, timing its own steps.
    std::function<UpdateOutcome()> write;
    std::function<void()> disconnect;
};

// Runs the parts in the frame both updates share: the image is loaded and checked before the
// connection is opened, so a file that cannot be used never touches the device; the stop
// signals are kept from any thread the library starts while connecting; the connection is
// closed whatever happened after it opened. "load" and "connect" are reported as timed steps.
UpdateOutcome runUpdateFrame(const UpdateParts& parts, const UpdateObserver& observer);

}  // namespace qhn::cli
