#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "mcu_protocol/frame_codec.h"

namespace qhn::mcu {

// Command bytes of the query class (replies carry data).
enum QueryCommand : uint8_t {
    kUpdateModeQuery = 1,
    kInformationQuery = 2,
    kTextQuery = 3,
    kFlashReadQuery = 4,
    kFinishStatusQuery = 5,
};

// Command bytes of the action class (replies carry one status byte, 1 meaning success).
enum ActionCommand : uint8_t {
    kEnterUpdateModeCommand = 1,
    kGuardWordCommand = 2,
    kFlashEraseCommand = 3,
    kFlashWriteCommand = 4,
    kFinishCommand = 5,
    kRebootCommand = 6,
};

constexpr size_t kFlashReadWordBytes = 4;
constexpr size_t kFlashReadDataBytes = 2048;
constexpr uint32_t kFlashReadLength = 1024;
constexpr size_t kInformationBytes = 64;
constexpr size_t kTextBytes = 32;
// Most reply bytes any command keeps: the flash read's word and data area.
constexpr size_t kMaxKeptBytes = kFlashReadWordBytes + kFlashReadDataBytes;

// Which replies a command accepts and how many leading payload bytes its response slot keeps.
// A query's accepted reply completes with result 1; an action's with its status byte.
struct ReplyRule {
    uint8_t frameClass;
    uint8_t command;
    uint32_t minLength;
    bool exactLength;
    size_t keptBytes;

    bool accepts(uint32_t length) const {
        return exactLength ? length == minLength : length >= minLength;
    }
};

// One entry per response slot; the slot index is the position in this table.
constexpr std::array<ReplyRule, 11> kReplyRules = {{
    {kQueryClass, kUpdateModeQuery, 1, true, 1},
    {kQueryClass, kInformationQuery, 1, false, kInformationBytes},
    {kQueryClass, kTextQuery, 1, false, kTextBytes},
    {kQueryClass, kFlashReadQuery, kFlashReadWordBytes, false, kMaxKeptBytes},
    {kQueryClass, kFinishStatusQuery, 1, true, 1},
    {kActionClass, kEnterUpdateModeCommand, 1, true, 0},
    {kActionClass, kGuardWordCommand, 1, true, 0},
    {kActionClass, kFlashEraseCommand, 1, true, 0},
    {kActionClass, kFlashWriteCommand, 1, true, 0},
    {kActionClass, kFinishCommand, 1, true, 0},
    {kActionClass, kRebootCommand, 1, true, 0},
}};

constexpr size_t kSlotCount = kReplyRules.size();

// Slot of a (class, command) pair; nothing for pairs outside the command set.
std::optional<size_t> slotIndexFor(uint8_t frameClass, uint8_t command);

}  // namespace qhn::mcu
