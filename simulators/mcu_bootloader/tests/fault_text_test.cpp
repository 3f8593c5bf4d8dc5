// Faults as an operator writes them for the simulator program, to rehearse failures from a script.
#include "fault_text.h"

#include <gtest/gtest.h>

namespace qhn::mcu_sim {
namespace {

TEST(FaultText, ReadsWhatAnOperatorWritesAndRefusesTheRest) {
    const struct {
        const char* text;
        std::optional<FaultKind> kind;
        int times;
        uint32_t value;  // the delay, status or writes let through
    } cases[] = {
        {"flash write:no-reply", FaultKind::kNoReply, kEveryMatch, 0},
        {"flash erase:status=0@1", FaultKind::kReplyStatus, 1, 0},
        {"finish status query:late=2500@2", FaultKind::kLateReply, 2, 2500},
        {"update-mode query:bad-crc", FaultKind::kBadCrc, kEveryMatch, 0},
        {"flash write:hang-up=3", FaultKind::kHangUp, kEveryMatch, 3},
        {"flash write:no-reply@0", std::nullopt, 0, 0},
        {"flash erase:hang-up", std::nullopt, 0, 0},  // only a flash write hangs the line up
        {"flash erase:status=256", std::nullopt, 0, 0},
        {"no such command:no-reply", std::nullopt, 0, 0},
        {"flash write:explode", std::nullopt, 0, 0},
        {"flash write", std::nullopt, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<FaultRule> rule = parseFaultText(c.text);
        ASSERT_EQ(rule.has_value(), c.kind.has_value());
        if (!rule) continue;
        EXPECT_EQ(rule->kind, *c.kind);
        EXPECT_EQ(rule->times, c.times);
        const uint32_t value = rule->kind == FaultKind::kLateReply     ? rule->delayMs
                               : rule->kind == FaultKind::kReplyStatus ? rule->status
                               : rule->kind == FaultKind::kHangUp      ? rule->skip
                                                                       : 0;
        EXPECT_EQ(value, c.value);
    }
}

}  // namespace
}  // namespace qhn::mcu_sim
