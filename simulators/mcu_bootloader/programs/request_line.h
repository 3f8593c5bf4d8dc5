#pragma once

#include <chrono>
#include <string>

#include "mcu_bootloader_sim/bootloader_simulator.h"

namespace qhn::mcu_sim {

// One human-readable line for a received request, its time counted from `since`:
// "   12.345 s  3/4 flash write  addr 0x08010000 len 1024".
std::string requestLine(const LoggedRequest& request, std::chrono::steady_clock::time_point since);

}  // namespace qhn::mcu_sim
