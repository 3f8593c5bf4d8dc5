/*
 * Exercises connecting and disconnecting through the exported functions, with the module state as
 * a second witness beside the return values. The cases cover accepted and refused channel and bit
 * rate pairs, repeated calls, and calls made without a connection. Together they show that a
 * refused call leaves the connection as it was.
 */
#include "sim_fixture.h"

namespace qhn::can_sim::test {
namespace {

using ConnectionTest = CanSimTest;

TEST_F(ConnectionTest, ConnectsOnlyOnCan1OrCan2AtBitRateCode6) {
    struct Case {
        int32_t channel;
        int32_t bitrateCode;
        int32_t expected;
    };
    // Channels 3 and 6 succeed with code 6. The other rows vary either the channel or the code, so
    // each failure has one cause.
    const Case cases[] = {{3, 6, 1}, {6, 6, 1},  {0, 6, 0}, {1, 6, 0}, {2, 6, 0}, {4, 6, 0},
                          {7, 6, 0}, {-3, 6, 0}, {3, 5, 0}, {6, 0, 0}, {3, 7, 0}, {6, 3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "channel " << c.channel << ", code " << c.bitrateCode);
        // Without a reset, a connection left by an earlier row would make the next connect fail
        // for the wrong reason.
        CAN_Sim_Reset();
        EXPECT_EQ(CAN_Update_Connect(c.channel, c.bitrateCode), c.expected);
        EXPECT_EQ(moduleState().connectedChannel, c.expected == 1 ? c.channel : 0);
    }
}

TEST_F(ConnectionTest, RefusesASecondConnectAndDisconnectsSafelyInAnyState) {
    EXPECT_EQ(CAN_Update_Disconnect(), 1) << "not connected yet";
    ASSERT_EQ(CAN_Update_Connect(6, 6), 1);
    EXPECT_EQ(CAN_Update_Connect(3, 6), 0);
    // The refused connect must not replace channel 6 with the 3 it asked for.
    EXPECT_EQ(moduleState().connectedChannel, 6);

    EXPECT_EQ(CAN_Update_Disconnect(), 1);
    EXPECT_EQ(CAN_Update_Disconnect(), 1);
    EXPECT_EQ(moduleState().connectedChannel, 0);
    // Connecting again, on the other channel, shows that the disconnect really ended the first
    // session.
    EXPECT_EQ(CAN_Update_Connect(3, 6), 1);
}

TEST_F(ConnectionTest, ReportsTheLibraryVersionWhileDisconnected) {
    int32_t major = 0;
    int32_t minor = 0;
    EXPECT_EQ(CAN_Update_Get_DLL_Version(&major, &minor), 1);
    EXPECT_EQ(major, 1);
    EXPECT_EQ(minor, 2);
}

TEST_F(ConnectionTest, ModuleCallsFailWhileDisconnected) {
    // Disconnecting in the middle of an update leaves nothing callable but a new connect.
    for (Stage stage : {Stage::Fresh, Stage::Started}) {
        // Fresh has never been connected, while Started is cut off with a transfer open.
        advanceTo(stage);
        CAN_Update_Disconnect();
        EXPECT_EQ(CAN_Update_EnterUpdateModeAndEraseFlash(), 0);
        EXPECT_EQ(CAN_Update_Update_Start(), 0);
        EXPECT_EQ(CAN_Update_Update(), 0);
        EXPECT_EQ(CAN_Update_Check_Start(), 0);
        EXPECT_EQ(CAN_Update_Check(), 0);
        EXPECT_EQ(CAN_Update_Update_Finish(), 0);
        int32_t percent = 0;
        EXPECT_EQ(CAN_Update_IsUpdateFinish(&percent), 0);
        EXPECT_EQ(CAN_Update_IsCheckFinish(&percent), 0);
        // Refused polls must leave the caller's value untouched, so it keeps its initial 0.
        EXPECT_EQ(percent, 0);
    }
}

}  // namespace
}  // namespace qhn::can_sim::test
