/*
 * Checks a newly opened dialog before any user action: its channel list, progress ranges and
 * labels, version text and enabled controls.
 */
#include "utility_fixture.h"

namespace qhn::can_utility::test {
namespace {

using StartUpTest = UtilityFixture;

TEST_F(StartUpTest, OpensIdleWithChannelsEmptyMetersAndTheLibraryVersion) {
    UtilityBench bench;
    const auto& channel = bench.user.control(kChannelCombo);
    EXPECT_EQ(channel.items, (std::vector<std::string>{"CAN1", "CAN2"}));
    EXPECT_EQ(channel.selection, 0);
    for (int bar : {kEraseBar, kWriteBar, kVerifyBar}) {
        EXPECT_EQ(bench.user.control(bar).lower, 0);
        EXPECT_EQ(bench.user.control(bar).upper, 100);
    }
    for (int label : {kEraseLabel, kWriteLabel, kVerifyLabel}) {
        EXPECT_EQ(bench.user.text(label), "0%");
    }
    EXPECT_EQ(bench.user.text(kLibraryVersionEdit), "DLL ver : 1.2");
    // kIdle leaves just the channel list and Connect enabled, so nothing can be loaded or updated
    // before a connection exists.
    EXPECT_EQ(bench.buttons(), kIdle);
}

}  // namespace
}  // namespace qhn::can_utility::test
