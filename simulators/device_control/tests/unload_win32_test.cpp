// The stand-in left connected (its callback thread running), disconnected, or delivering events
// at FreeLibrary and at process exit, each run in a probe process of its own: a deadlock there
// shows as a probe that does not end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "unload_probe.h"

namespace {

using qhn::sim_test::ProbeOutcome;

std::vector<std::string> scenarios() {
    std::vector<std::string> all(std::begin(qhn::sim_test::kUnloadScenarios),
                                 std::end(qhn::sim_test::kUnloadScenarios));
    all.emplace_back(qhn::sim_test::kExitWhileDelivering);
    return all;
}

class UnloadWhileConnectedTest : public testing::TestWithParam<std::string> {};

TEST_P(UnloadWhileConnectedTest, ProbeEndsPromptlyAndBehaves) {
    const ProbeOutcome outcome =
        qhn::sim_test::runUnloadProbe({"QHN5876.dll", "Connect", "Disconnect", GetParam(),
                                       "RegisterKeyCallBackFunction", "QHN5876Sim_FireKey"});
    ASSERT_NE(outcome, ProbeOutcome::kHung) << GetParam() << " did not end within 60 s";
    EXPECT_EQ(outcome, ProbeOutcome::kBehaved) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(StandIn, UnloadWhileConnectedTest, testing::ValuesIn(scenarios()),
                         [](const testing::TestParamInfo<std::string>& scenario) {
                             return qhn::sim_test::scenarioTestName(scenario.param);
                         });

}  // namespace
