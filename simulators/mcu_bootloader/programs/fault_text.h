#pragma once

#include <optional>
#include <string>

#include "mcu_bootloader_sim/fault_rule.h"

namespace qhn::mcu_sim {

// A fault as an operator writes it on the command line: "COMMAND:KIND[=VALUE][@TIMES]", the
// command by its name ("flash write", "finish status"), the kind one of no-reply, late=MS,
// status=BYTE, bad-crc, hang-up (for the flash write: after VALUE answered writes, default 0),
// and TIMES the matching requests it applies to (default every one). Nothing when it is none.
std::optional<FaultRule> parseFaultText(const std::string& text);

// The --fault line of the usage.
extern const char* const kFaultUsage;

}  // namespace qhn::mcu_sim
