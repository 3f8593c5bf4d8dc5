#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "mcu_protocol/frame_codec.h"

namespace qhn::mcu {

// The bootloader's commands, in the order of kCommandTable.
enum class Command : uint8_t {
    kUpdateModeQuery,
    kInformationQuery,
    kTextQuery,
    kFlashRead,
    kFinishStatusQuery,
    kEnterUpdateMode,
    kGuardWord,
    kFlashErase,
    kFlashWrite,
    kFinish,
    kReboot,
};

// A command as it appears on the wire: class byte and command byte. Any pair the line carries,
// known or not; a Command converts to its own pair.
struct CommandId {
    uint8_t frameClass = 0;
    uint8_t command = 0;

    constexpr CommandId() = default;
    constexpr CommandId(uint8_t frameClass_, uint8_t command_)
        : frameClass(frameClass_), command(command_) {}
    constexpr CommandId(Command known);

    friend constexpr bool operator==(CommandId a, CommandId b) {
        return a.frameClass == b.frameClass && a.command == b.command;
    }
    friend constexpr bool operator!=(CommandId a, CommandId b) { return !(a == b); }
};

// Which replies a command accepts and how many leading payload bytes the update library keeps
// of one. A query's accepted reply completes with result 1; an action's with its status byte.
struct ReplyRule {
    uint32_t minLength;
    bool exactLength;
    size_t keptBytes;

    constexpr bool accepts(uint32_t length) const {
        return exactLength ? length == minLength : length >= minLength;
    }
};

struct CommandEntry {
    Command command;
    CommandId id;
    const char* name;  // short and lower-case ("flash write"), as traces and tests show it
    ReplyRule reply;
};

// Reply sizes: the information query's five text fields, the most text the text query brings,
// and the flash read's leading status word and the data kept after it.
constexpr size_t kInformationBytes = 64;
constexpr size_t kTextBytes = 32;
constexpr size_t kFlashReadWordBytes = 4;
constexpr size_t kFlashReadDataBytes = 2048;

// Command, wire pair, name, reply rule (least payload length, exactly that, bytes kept).
inline constexpr std::array<CommandEntry, 11> kCommandTable = {{
    {Command::kUpdateModeQuery, {kQueryClass, 1}, "update-mode query", {1, true, 1}},
    {Command::kInformationQuery,
     {kQueryClass, 2},
     "information query",
     {1, false, kInformationBytes}},
    {Command::kTextQuery, {kQueryClass, 3}, "text query", {1, false, kTextBytes}},
    {Command::kFlashRead,
     {kQueryClass, 4},
     "flash read",
     {kFlashReadWordBytes, false, kFlashReadWordBytes + kFlashReadDataBytes}},
    {Command::kFinishStatusQuery, {kQueryClass, 5}, "finish status query", {1, true, 1}},
    {Command::kEnterUpdateMode, {kActionClass, 1}, "enter update mode", {1, true, 0}},
    {Command::kGuardWord, {kActionClass, 2}, "guard word", {1, true, 0}},
    {Command::kFlashErase, {kActionClass, 3}, "flash erase", {1, true, 0}},
    {Command::kFlashWrite, {kActionClass, 4}, "flash write", {1, true, 0}},
    {Command::kFinish, {kActionClass, 5}, "finish", {1, true, 0}},
    {Command::kReboot, {kActionClass, 6}, "reboot", {1, true, 0}},
}};

constexpr size_t kCommandCount = kCommandTable.size();

constexpr const CommandEntry& commandEntry(Command command) {
    return kCommandTable[static_cast<size_t>(command)];
}

constexpr CommandId::CommandId(Command known) : CommandId(commandEntry(known).id) {}

// The command of a wire pair; nothing for pairs outside the command set.
constexpr std::optional<Command> findCommand(CommandId id) {
    for (const CommandEntry& entry : kCommandTable) {
        if (entry.id == id) return entry.command;
    }
    return std::nullopt;
}

// The name of a wire pair's command, or "unknown".
constexpr const char* commandName(CommandId id) {
    const std::optional<Command> command = findCommand(id);
    return command ? commandEntry(*command).name : "unknown";
}

// Most reply bytes any command keeps.
inline constexpr size_t kMaxKeptBytes = [] {
    size_t most = 0;
    for (const CommandEntry& entry : kCommandTable) most = std::max(most, entry.reply.keptBytes);
    return most;
}();

// Every command sits at its own position and has a pair of its own.
static_assert([] {
    for (size_t i = 0; i < kCommandCount; ++i) {
        if (static_cast<size_t>(kCommandTable[i].command) != i) return false;
        if (findCommand(kCommandTable[i].id) != kCommandTable[i].command) return false;
    }
    return true;
}());

}  // namespace qhn::mcu
