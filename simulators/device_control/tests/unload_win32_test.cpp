// The stand-in left connected (its callback thread running) or disconnected at FreeLibrary and
// at process exit, each in a probe process of its own: a deadlock there shows as a probe that
// does not end.
#include <gtest/gtest.h>

#include "unload_probe.h"

namespace {

using qhn::sim_test::ProbeOutcome;

class UnloadWhileConnectedTest : public testing::TestWithParam<const char*> {};

TEST_P(UnloadWhileConnectedTest, ProbeEndsPromptlyAndBehaves) {
    const ProbeOutcome outcome =
        qhn::sim_test::runUnloadProbe("QHN5876.dll", "Connect", "Disconnect", GetParam());
    ASSERT_NE(outcome, ProbeOutcome::kHung) << GetParam() << " did not end within 60 s";
    EXPECT_EQ(outcome, ProbeOutcome::kBehaved) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(StandIn, UnloadWhileConnectedTest,
                         testing::ValuesIn(qhn::sim_test::kUnloadScenarios),
                         [](const testing::TestParamInfo<const char*>& scenario) {
                             return qhn::sim_test::scenarioTestName(scenario.param);
                         });

}  // namespace
