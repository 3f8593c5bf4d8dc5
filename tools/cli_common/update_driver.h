#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "update_observer.h"

namespace qhn::cli {

// A call of a device library's update: the function, and one line for the technician saying
// what its failure (any status other than 1) means.
struct DriverCall {
    std::function<int32_t()> call;  // empty where the library has no such call
    std::function<std::string(int32_t status)> failure;
};

// A pass over the image block by block, writing it or reading it back: a start call where the
// library has one, then one block call per block until the library reports the pass finished.
struct BlockPass {
    const char* step;   // its name in the step reports: "write", "check", "verify"
    const char* stage;  // its progress bar: "Update", "Check", "Verify"
    DriverCall start;
    DriverCall block;
    std::function<int32_t(int32_t* percent)> isFinished;  // 1 once finished; writes the percentage
};

// One device library's update as a table of its calls. The MCU and the CAN module are two
// drivers of the one run in driveUpdate.
struct UpdateDriver {
    const char* device;  // "the MCU": whose firmware is kept or lost, in the interrupted lines
    // Loads the image and checks it, touching no device; sets the bytes a pass transfers (for
    // the speed shown, 0 when unknown).
    std::function<UpdateOutcome(uint64_t& transferBytes)> load;
    DriverCall connect;
    DriverCall erase;               // enters update mode and erases the flash
    DriverCall start;               // begins the update once the flash is erased
    std::vector<BlockPass> passes;  // the write, then the read-back passes asked for
    DriverCall finish;              // writes what makes the firmware complete
    DriverCall reboot;              // empty where the device restarts by itself
    std::function<void()> disconnect;
};

// Runs the update: "load", then "connect", "erase", each pass, "finish" and "reboot", each a
// timed step reported to the observer. The image is loaded and checked before the connection is
// opened, so a file that cannot be used never touches the device, and the observer is asked
// between the two; the stop signals are kept from
// any thread the library starts while connecting; a stop asked for at any point before the erase
// call ends the run with the old firmware intact, and one asked for later between two calls
// says the device needs a new update; the connection is closed whatever happened once it opened.
UpdateOutcome driveUpdate(const UpdateDriver& driver, const UpdateObserver& observer);

}  // namespace qhn::cli
