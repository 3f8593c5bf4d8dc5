/*
 * Drives whole updates through the CAN_Update functions and checks the order they demand: connect,
 * load, erase, start, write steps, then an optional check phase before the finish. The tests cover
 * the progress reported per step, calls made too early or too late, an image swapped during the
 * transfer, and flash or file contents that no longer match. Success is judged by the module
 * state, where the firmware version changes only once the finish succeeds. After a failure the way
 * back leads through a new erase.
 */
#include <functional>

#include "sim_fixture.h"

namespace qhn::can_sim::test {
namespace {

using UpdateSequenceTest = CanSimTest;

// The percentages expected after each of the given steps, rounded down: 3 steps give 33, 66, 100.
// The multiplication comes first, as done / steps alone would be 0 until the last step.
std::vector<int32_t> evenPercents(int32_t steps) {
    std::vector<int32_t> percents;
    for (int32_t done = 1; done <= steps; ++done) {
        percents.push_back(done * 100 / steps);
    }
    return percents;
}

TEST_F(UpdateSequenceTest, RunsToTheEndInTheConfiguredNumberOfSteps) {
    struct Case {
        size_t payloadSize;
        int32_t stepSetting;  // 0: one step per started KiB
        int32_t expectedSteps;
    };
    // 3073 bytes have started a fourth KiB, hence 4 steps, while exactly 1024 bytes need one. A
    // nonzero setting overrides the size, even with more steps than bytes, as in the last case.
    const Case cases[] = {{3 * 1024 + 1, 0, 4}, {1024, 0, 1}, {4096, 3, 3}, {5, 8, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.payloadSize << " bytes, setting " << c.stepSetting);
        const std::string path = writeImage("seq.BIN", "ZC264_NEW", patternPayload(c.payloadSize));
        // Drops the connection, image and firmware version of the previous case, so that the
        // version checked at the end comes from this one.
        CAN_Sim_Reset();
        CAN_Sim_SetTransferSteps(c.stepSetting);
        ASSERT_EQ(CAN_Update_Connect(3, 6), 1);
        char version[11] = {};
        ASSERT_EQ(CAN_Update_LoadBinFile(path.c_str(), version, sizeof version), 1);

        ASSERT_EQ(CAN_Update_EnterUpdateModeAndEraseFlash(), 1);
        EXPECT_EQ(moduleState().inUpdateMode, 1);
        ASSERT_EQ(CAN_Update_Update_Start(), 1);
        EXPECT_EQ(writeAll(), evenPercents(c.expectedSteps));
        ASSERT_EQ(CAN_Update_Check_Start(), 1);
        EXPECT_EQ(checkAll(), evenPercents(c.expectedSteps));
        EXPECT_EQ(CAN_Update_Update_Finish(), 1);

        const CanSimModuleState state = moduleState();
        EXPECT_EQ(state.inUpdateMode, 0);
        EXPECT_STREQ(state.firmwareVersion, "ZC264_NEW");
    }
}

TEST_F(UpdateSequenceTest, CallsOutOfOrderFail) {
    struct Case {
        const char* name;
        Stage stage;
        std::function<int32_t()> call;
    };
    const Case cases[] = {
        {"Update_Start before erasing", Stage::Loaded, CAN_Update_Update_Start},
        {"Update_Start without an image", Stage::Connected,
         [] {
             // The erase result is not checked here; the case is about the start being refused
             // when no image was loaded.
             CAN_Update_EnterUpdateModeAndEraseFlash();
             return CAN_Update_Update_Start();
         }},
        {"Update before Update_Start", Stage::Erased, CAN_Update_Update},
        {"Update_Start twice", Stage::Started, CAN_Update_Update_Start},
        {"Check_Start before the transfer ends", Stage::Started, CAN_Update_Check_Start},
        {"Update_Finish before the transfer ends", Stage::Started, CAN_Update_Update_Finish},
        {"Update after the transfer ended", Stage::Written, CAN_Update_Update},
        {"Check before Check_Start", Stage::Written, CAN_Update_Check},
        {"Check after verification ended", Stage::Checked, CAN_Update_Check},
        {"IsUpdateFinish before Update_Start", Stage::Erased,
         [] {
             int32_t percent = 0;
             return CAN_Update_IsUpdateFinish(&percent);
         }},
        {"IsCheckFinish before Check_Start", Stage::Written,
         [] {
             int32_t percent = 0;
             return CAN_Update_IsCheckFinish(&percent);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts again from a reset for each case, so a refused call can't affect the next one.
        advanceTo(c.stage);
        EXPECT_EQ(c.call(), 0);
    }
}

TEST_F(UpdateSequenceTest, LoadingAnotherImageMidTransferNeedsAFreshErase) {
    advanceTo(Stage::Started);
    // One of the four steps, so the transfer is under way but not finished when the other image
    // arrives.
    ASSERT_EQ(CAN_Update_Update(), 1);
    const std::string other = writeImage("other.BIN", "ZC264_OTHR", patternPayload(2048, 9));
    char version[11] = {};
    ASSERT_EQ(CAN_Update_LoadBinFile(other.c_str(), version, sizeof version), 1);

    // The new image ends the running transfer and also voids the earlier erase, so neither going
    // on nor starting again works until the flash is erased once more.
    EXPECT_EQ(CAN_Update_Update(), 0);
    EXPECT_EQ(CAN_Update_Update_Start(), 0);
    ASSERT_EQ(CAN_Update_EnterUpdateModeAndEraseFlash(), 1);
    ASSERT_EQ(CAN_Update_Update_Start(), 1);
    writeAll();
    ASSERT_EQ(CAN_Update_Update_Finish(), 1);
    EXPECT_STREQ(moduleState().firmwareVersion, "ZC264_OTHR");
}

// With 4096 bytes in 4 steps, each check covers 1024 bytes, and the step holding the changed byte
// fails: offset 0 lies in the first step, 2048 in the third and 4095 in the last, giving 0, 2 and
// 3 good checks. A changed length or a removed file is already noticed by Check_Start.
TEST_F(UpdateSequenceTest, VerificationFailsWhenTheImageChangedAndARetrySucceeds) {
    struct Case {
        const char* name;
        std::function<void()> change;
        int32_t goodChecks;  // of 4 steps, before the failing one
        bool checkStartFails;
    };
    const std::string path = imagePath();
    // Overwrites the very file that advanceTo loads, under the same name as in SetUp.
    const auto rewrite = [this](std::vector<uint8_t> payload) {
        writeImage("sample.BIN", kVersion, payload);
    };
    const Case cases[] = {
        {"first flash byte corrupted", [] { CAN_Sim_CorruptFlash(0); }, 0, false},
        {"last flash byte corrupted", [] { CAN_Sim_CorruptFlash(kPayloadSize - 1); }, 3, false},
        {"file rewritten with other content",
         [&] {
             auto payload = patternPayload(kPayloadSize);
             payload[2 * kPayloadSize / 4] ^= 0x01;
             rewrite(payload);
         },
         2, false},
        {"file rewritten with another length", [&] { rewrite(patternPayload(kPayloadSize + 1)); },
         0, true},
        {"file removed", [&] { std::filesystem::remove(path); }, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case may have left the file changed or removed, and advanceTo has to load
        // it intact.
        rewrite(patternPayload(kPayloadSize));
        advanceTo(Stage::Written, 4);
        c.change();
        if (c.checkStartFails) {
            EXPECT_EQ(CAN_Update_Check_Start(), 0);
        } else {
            ASSERT_EQ(CAN_Update_Check_Start(), 1);
            for (int32_t i = 0; i < c.goodChecks; ++i) {
                EXPECT_EQ(CAN_Update_Check(), 1);
            }
            EXPECT_EQ(CAN_Update_Check(), 0);
            int32_t percent = 0;
            EXPECT_EQ(CAN_Update_IsCheckFinish(&percent), 0);
        }

        // The dialog's next attempt starts over from the erase.
        rewrite(patternPayload(kPayloadSize));
        // No new load is needed, since the simulator still holds the image. The file had to be
        // restored first, because the check compares against it again.
        ASSERT_EQ(CAN_Update_EnterUpdateModeAndEraseFlash(), 1);
        ASSERT_EQ(CAN_Update_Update_Start(), 1);
        writeAll();
        ASSERT_EQ(CAN_Update_Check_Start(), 1);
        EXPECT_EQ(checkAll().back(), 100);
        EXPECT_EQ(CAN_Update_Update_Finish(), 1);
    }
}

TEST_F(UpdateSequenceTest, TheModuleKeepsItsFirmwareWhenTheFlashIsCorrupt) {
    advanceTo(Stage::Written);
    ASSERT_EQ(CAN_Sim_CorruptFlash(kPayloadSize / 2), 1);
    // Update_Finish examines the flash itself: it refuses although no check phase ran, and the
    // module stays in update mode with its old version.
    EXPECT_EQ(CAN_Update_Update_Finish(), 0);
    const CanSimModuleState state = moduleState();
    EXPECT_EQ(state.inUpdateMode, 1);
    EXPECT_STREQ(state.firmwareVersion, "ZC264_1.00");
}

}  // namespace
}  // namespace qhn::can_sim::test
