/*
 * Tests the control functions by planning failures, reading the call log, damaging flash and
 * resetting, then watching how the update functions respond. Most tests first bring the simulator
 * to a stage where the call in question would succeed, so a failure can be put down to the control
 * function. The log tests compare whole lines, which fixes the text format as well as the results.
 */
#include <functional>

#include "sim_fixture.h"

namespace qhn::can_sim::test {
namespace {

using ControlApiTest = CanSimTest;

TEST_F(ControlApiTest, APlannedFailureFailsOneCallWithoutEffect) {
    // Each call is made where it would succeed. With one step per transfer, a failed call that
    // still had its effect would make the retry fail (already connected, already started, ...).
    struct Case {
        CanSimFunction function;
        Stage stage;
        std::function<int32_t()> call;
    };
    const std::string path = imagePath();
    // Wraps a poll that takes a pointer into a callable without arguments, so it fits the table.
    // Each call gets its own percent variable.
    const auto isFinish = [](auto poll) {
        return [poll] {
            int32_t percent = 0;
            return poll(&percent);
        };
    };
    // The finish polls are placed at Written and Checked because they return 0 before that even
    // without a planned failure.
    const Case cases[] = {
        {CAN_SIM_GET_DLL_VERSION, Stage::Fresh,
         [] {
             int32_t major = 0, minor = 0;
             return CAN_Update_Get_DLL_Version(&major, &minor);
         }},
        {CAN_SIM_CONNECT, Stage::Fresh, [] { return CAN_Update_Connect(3, 6); }},
        {CAN_SIM_DISCONNECT, Stage::Loaded, CAN_Update_Disconnect},
        {CAN_SIM_LOAD_BIN_FILE, Stage::Fresh,
         [&] {
             // Holds ten version characters and the terminator.
             char version[11] = {};
             return CAN_Update_LoadBinFile(path.c_str(), version, sizeof version);
         }},
        {CAN_SIM_ENTER_UPDATE_MODE_AND_ERASE_FLASH, Stage::Loaded,
         CAN_Update_EnterUpdateModeAndEraseFlash},
        {CAN_SIM_UPDATE_START, Stage::Erased, CAN_Update_Update_Start},
        {CAN_SIM_UPDATE, Stage::Started, CAN_Update_Update},
        {CAN_SIM_IS_UPDATE_FINISH, Stage::Written, isFinish(CAN_Update_IsUpdateFinish)},
        {CAN_SIM_CHECK_START, Stage::Written, CAN_Update_Check_Start},
        {CAN_SIM_CHECK, Stage::CheckStarted, CAN_Update_Check},
        {CAN_SIM_IS_CHECK_FINISH, Stage::Checked, isFinish(CAN_Update_IsCheckFinish)},
        {CAN_SIM_UPDATE_FINISH, Stage::Checked, CAN_Update_Update_Finish},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        advanceTo(c.stage, 1);
        // The first call uses up the single planned failure, and the second must then succeed from
        // the same stage.
        CAN_Sim_FailCalls(c.function, 1);
        EXPECT_EQ(c.call(), 0);
        EXPECT_EQ(c.call(), 1);
    }
}

TEST_F(ControlApiTest, FailsTheNextNCallsOrAllUntilCleared) {
    // The plan counts down 2, 1, 0, so the third connect is the first to reach the session.
    CAN_Sim_FailCalls(CAN_SIM_CONNECT, 2);
    EXPECT_EQ(CAN_Update_Connect(3, 6), 0);
    EXPECT_EQ(CAN_Update_Connect(3, 6), 0);
    EXPECT_EQ(CAN_Update_Connect(3, 6), 1);

    CAN_Sim_FailCalls(CAN_SIM_DISCONNECT, CAN_SIM_FAIL_ALWAYS);
    // Several rounds show that this plan is not counted down.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(CAN_Update_Disconnect(), 0);
    }
    // The failed disconnects must not have reached the session.
    EXPECT_EQ(moduleState().connectedChannel, 3);
    // Zero replaces the endless plan, so the next call goes through.
    CAN_Sim_FailCalls(CAN_SIM_DISCONNECT, 0);
    EXPECT_EQ(CAN_Update_Disconnect(), 1);
}

TEST_F(ControlApiTest, LogsEveryCallWithItsArgumentsAndResult) {
    // With two steps, one update call gives 1 * 100 / 2 = 50 percent, the value expected in the
    // log.
    CAN_Sim_SetTransferSteps(2);
    int32_t major = 0, minor = 0;
    CAN_Update_Get_DLL_Version(&major, &minor);
    // An unknown channel, so the log also holds a call refused by the session itself.
    CAN_Update_Connect(9, 6);
    CAN_Update_Connect(6, 6);
    char version[11] = {};
    CAN_Update_LoadBinFile(imagePath().c_str(), version, sizeof version);
    CAN_Update_EnterUpdateModeAndEraseFlash();
    CAN_Update_Update_Start();
    CAN_Update_Update();
    int32_t percent = 0;
    CAN_Update_IsUpdateFinish(&percent);
    // A planned failure is logged like an ordinary one, with result 0.
    CAN_Sim_FailCalls(CAN_SIM_UPDATE, 1);
    CAN_Update_Update();
    // Covers how a null output pointer is shown.
    CAN_Update_IsCheckFinish(nullptr);
    CAN_Update_Disconnect();

    // Values behind output pointers carry an ampersand and are those found after the call, such as
    // &1 and &2 for the version.
    const std::vector<std::string> expected = {
        "CAN_Update_Get_DLL_Version(&1, &2) -> 1",
        "CAN_Update_Connect(9, 6) -> 0",
        "CAN_Update_Connect(6, 6) -> 1",
        "CAN_Update_LoadBinFile(\"" + imagePath() + "\", &\"ZC264_5876\", 11) -> 1",
        "CAN_Update_EnterUpdateModeAndEraseFlash() -> 1",
        "CAN_Update_Update_Start() -> 1",
        "CAN_Update_Update() -> 1",
        "CAN_Update_IsUpdateFinish(&50) -> 0",
        "CAN_Update_Update() -> 0",
        "CAN_Update_IsCheckFinish(NULL) -> 0",
        "CAN_Update_Disconnect() -> 1",
    };
    EXPECT_EQ(callLog(), expected);

    CAN_Sim_ClearCallLog();
    EXPECT_EQ(CAN_Sim_CallCount(), 0);
}

TEST_F(ControlApiTest, ReadsLogLinesTruncatedWithTheirFullLength) {
    CAN_Update_Connect(3, 6);
    const std::string line = "CAN_Update_Connect(3, 6) -> 1";
    // Too small on purpose: seven characters fit beside the terminator, while the returned length
    // is still that of the whole line.
    char text[8];
    EXPECT_EQ(CAN_Sim_GetCall(0, text, sizeof text), static_cast<int32_t>(line.size()));
    EXPECT_STREQ(text, "CAN_Upd");
    // One line was logged, so index 1 is just past the end.
    EXPECT_EQ(CAN_Sim_GetCall(1, text, sizeof text), -1);
    EXPECT_EQ(CAN_Sim_GetCall(-1, text, sizeof text), -1);
}

TEST_F(ControlApiTest, KeepsOnlyTheMostRecentCallsAndCountsTheDroppedOnes) {
    // Each call carries its number as the (unreachable) channel, so lines tell calls apart.
    constexpr int32_t kOverflow = 3;
    // Three calls more than the log holds, so the lines for channels 100, 101 and 102 must be
    // dropped.
    constexpr int32_t kCalls = CAN_SIM_CALL_LOG_CAPACITY + kOverflow;
    for (int32_t call = 0; call < kCalls; ++call) CAN_Update_Connect(100 + call, 6);

    EXPECT_EQ(CAN_Sim_CallCount(), CAN_SIM_CALL_LOG_CAPACITY);
    EXPECT_EQ(CAN_Sim_DroppedCallCount(), kOverflow);
    const std::vector<std::string> lines = callLog();
    // The oldest line kept is therefore the one for channel 103.
    EXPECT_EQ(lines.front(), "CAN_Update_Connect(" + std::to_string(100 + kOverflow) + ", 6) -> 0");
    EXPECT_EQ(lines.back(), "CAN_Update_Connect(" + std::to_string(100 + kCalls - 1) + ", 6) -> 0");

    CAN_Sim_ClearCallLog();
    EXPECT_EQ(CAN_Sim_CallCount(), 0);
    // Clearing also sets the dropped count back, not just the lines.
    EXPECT_EQ(CAN_Sim_DroppedCallCount(), 0);
}

TEST_F(ControlApiTest, CorruptsOnlyFlashThatHoldsData) {
    advanceTo(Stage::Erased);
    // Erased flash holds no bytes, so even offset 0 is out of range.
    EXPECT_EQ(CAN_Sim_CorruptFlash(0), 0);
    ASSERT_EQ(CAN_Update_Update_Start(), 1);
    writeAll();
    // The last written byte and the one after it mark the exact limit.
    EXPECT_EQ(CAN_Sim_CorruptFlash(kPayloadSize - 1), 1);
    EXPECT_EQ(CAN_Sim_CorruptFlash(kPayloadSize), 0);
}

TEST_F(ControlApiTest, ResetReturnsToTheFactoryState) {
    advanceTo(Stage::Checked);
    // Finishing installs the image's version, so finding the factory version later shows that the
    // module was reset too.
    ASSERT_EQ(CAN_Update_Update_Finish(), 1);
    // If this plan outlived the reset, the connect below would fail.
    CAN_Sim_FailCalls(CAN_SIM_CONNECT, CAN_SIM_FAIL_ALWAYS);

    CAN_Sim_Reset();
    const CanSimModuleState state = moduleState();
    EXPECT_EQ(state.connectedChannel, 0);
    EXPECT_EQ(state.inUpdateMode, 0);
    EXPECT_STREQ(state.firmwareVersion, "ZC264_1.00");
    EXPECT_EQ(CAN_Sim_CallCount(), 0);
    EXPECT_EQ(CAN_Update_Connect(3, 6), 1);
    // With connection and erase in place, the missing image is the one reason left for the start
    // to fail.
    ASSERT_EQ(CAN_Update_EnterUpdateModeAndEraseFlash(), 1);
    EXPECT_EQ(CAN_Update_Update_Start(), 0) << "the loaded image is gone";
}

}  // namespace
}  // namespace qhn::can_sim::test
