#pragma once

#include <cstdint>

namespace qhn::mcu_sim {

// A bootloader command as it appears on the wire: class byte and command byte.
struct CommandId {
    uint8_t frameClass = 0;
    uint8_t command = 0;

    friend bool operator==(CommandId a, CommandId b) {
        return a.frameClass == b.frameClass && a.command == b.command;
    }
    friend bool operator!=(CommandId a, CommandId b) { return !(a == b); }
};

constexpr CommandId kModeQuery{0x02, 0x01};
constexpr CommandId kInfoQuery{0x02, 0x02};
constexpr CommandId kTextQuery{0x02, 0x03};
constexpr CommandId kFlashRead{0x02, 0x04};
constexpr CommandId kFinishStatusQuery{0x02, 0x05};
constexpr CommandId kEnterUpdateMode{0x03, 0x01};
constexpr CommandId kGuardWord{0x03, 0x02};
constexpr CommandId kFlashErase{0x03, 0x03};
constexpr CommandId kFlashWrite{0x03, 0x04};
constexpr CommandId kFinish{0x03, 0x05};
constexpr CommandId kReboot{0x03, 0x06};

// Short lower-case name of a known command ("flash write"), or "unknown".
const char* commandName(CommandId id);

}  // namespace qhn::mcu_sim
