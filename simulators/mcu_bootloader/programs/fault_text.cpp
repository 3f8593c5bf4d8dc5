/*
 * Cuts one fault text apart at the first colon, then at '@', then at '=', and builds a FaultRule
 * from the pieces. The helpers give nothing for an unknown command or a bad number, and
 * parseFaultText passes that on, so every rejected text looks the same to the caller. The repeat
 * count is applied last, on top of whatever the faults builder chose.
 */
#include "fault_text.h"

#include <cstdlib>

namespace qhn::mcu_sim {

namespace {

std::optional<mcu::CommandId> commandNamed(const std::string& name) {
    for (const mcu::CommandEntry& entry : mcu::kCommandTable) {
        if (name == entry.name) return entry.id;
    }
    return std::nullopt;
}

// Base 0 lets the text be decimal, hex or octal: "0x10" is 16 and "010" is 8. Overflow yields
// ULONG_MAX, which is above every limit passed in here.
std::optional<unsigned long> numberOf(const std::string& text, unsigned long largest) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text.c_str(), &end, 0);
    if (*end != '\0' || value > largest) return std::nullopt;
    return value;
}

}  // namespace

const char* const kFaultUsage =
    "  --fault FAULT          inject a fault, COMMAND:KIND[=VALUE][@TIMES] (repeatable):\n"
    "                         KIND no-reply, late=MS, status=BYTE, bad-crc, hang-up[=WRITES]\n"
    "                         (flash write), e.g. --fault 'flash write:no-reply@1'\n";

std::optional<FaultRule> parseFaultText(const std::string& text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos) return std::nullopt;
    const std::optional<mcu::CommandId> command = commandNamed(text.substr(0, colon));
    std::string kind = text.substr(colon + 1);
    int times = kEveryMatch;
    // The count comes off before '=' is looked for, so "late=200@3" leaves the value "200".
    if (const std::size_t at = kind.find('@'); at != std::string::npos) {
        const auto count = numberOf(kind.substr(at + 1), 1000000);
        if (!count || *count == 0) return std::nullopt;
        times = static_cast<int>(*count);
        kind.erase(at);
    }
    const std::size_t equals = kind.find('=');
    const std::string name = kind.substr(0, equals);
    const std::string value = equals == std::string::npos ? "" : kind.substr(equals + 1);
    if (!command) return std::nullopt;
    std::optional<FaultRule> rule;
    if (name == "no-reply" && value.empty()) {
        rule = faults::noReply(*command);
    } else if (name == "bad-crc" && value.empty()) {
        rule = faults::badCrc(*command);
    } else if (name == "late") {
        if (const auto ms = numberOf(value, 600000)) {
            rule = faults::lateReply(*command, static_cast<uint32_t>(*ms));
        }
    } else if (name == "status") {
        if (const auto status = numberOf(value, 0xFF)) {
            rule = faults::replyStatus(*command, static_cast<uint8_t>(*status));
        }
    } else if (name == "hang-up" && *command == mcu::Command::kFlashWrite) {
        // A bare "hang-up" counts as 0 answered writes, so the first flash write hangs up.
        if (const auto writes =
                value.empty() ? std::optional<unsigned long>(0) : numberOf(value, 1000000)) {
            rule = faults::hangUpAfterWrites(static_cast<uint32_t>(*writes));
        }
    }
    if (rule && times != kEveryMatch) rule = rule->next(times);
    return rule;
}

}  // namespace qhn::mcu_sim
