/*
 * Finds the readable name of a command by a linear search through a fixed table. An id without a
 * row gives "unknown", so the result is never null, and the returned text lives as long as the
 * program.
 */
#include "mcu_bootloader_sim/command_id.h"

namespace qhn::mcu_sim {

namespace {

struct NamedCommand {
    CommandId id;
    const char* name;
};

constexpr NamedCommand kNames[] = {
    {kModeQuery, "update-mode query"},
    {kInfoQuery, "information query"},
    {kTextQuery, "text query"},
    {kFlashRead, "flash read"},
    {kFinishStatusQuery, "finish status query"},
    {kEnterUpdateMode, "enter update mode"},
    {kGuardWord, "guard word"},
    {kFlashErase, "flash erase"},
    {kFlashWrite, "flash write"},
    {kFinish, "finish"},
    {kReboot, "reboot"},
};

}  // namespace

const char* commandName(CommandId id) {
    for (const NamedCommand& named : kNames) {
        if (named.id == id) return named.name;
    }
    return "unknown";
}

}  // namespace qhn::mcu_sim
