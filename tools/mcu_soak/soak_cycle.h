#pragma once

#include <cstdint>
#include <string>

#include "fault_dice.h"

namespace qhn::soak {

struct CycleSettings {
    DiceSettings dice;
    uint32_t maxApplicationBytes = 8 * 1024;
    std::string imagePath;  // where the cycle's image file is written
};

struct CycleResult {
    bool reportedSuccess = false;  // every library call of the update returned success
    bool flashMatches = false;     // application area and version block equal the image
    uint32_t faultsInjected = 0;   // faults that met their request
    uint32_t noiseInjected = 0;    // noise bursts that met their request
};

// One full update with read-back check of a random small image against a fresh bootloader
// simulator over a pseudo-terminal, with faults and line noise rolled for its requests. Stops
// at the first failing call, as the update programs do.
CycleResult runCycle(const CycleSettings& settings, Random& random);

}  // namespace qhn::soak
