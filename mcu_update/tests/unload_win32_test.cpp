// The library left connected or disconnected at FreeLibrary and at process exit, each in a
// probe process of its own: a deadlock there shows as a probe that does not end.
#include <gtest/gtest.h>

#include "unload_probe.h"

namespace {

using qhn::sim_test::ProbeOutcome;

class UnloadTest : public testing::TestWithParam<const char*> {};

TEST_P(UnloadTest, ProbeEndsPromptlyAndBehaves) {
    const ProbeOutcome outcome = qhn::sim_test::runUnloadProbe(
        {"QHN6958_MCU_Update.dll", "MCU_Update_Connect", "MCU_Update_Disconnect", GetParam()});
    ASSERT_NE(outcome, ProbeOutcome::kHung) << GetParam() << " did not end within 60 s";
    if (outcome == ProbeOutcome::kNoDevice) GTEST_SKIP() << "COM5 cannot be connected here";
    EXPECT_EQ(outcome, ProbeOutcome::kBehaved) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(LeftConnectedOrNot, UnloadTest,
                         testing::ValuesIn(qhn::sim_test::kUnloadScenarios),
                         [](const testing::TestParamInfo<const char*>& scenario) {
                             return qhn::sim_test::scenarioTestName(scenario.param);
                         });

}  // namespace
