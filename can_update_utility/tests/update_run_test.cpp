/*
 * Plays firmware updates against the simulated library and checks the order of library calls, the
 * progress meters, the message boxes and the enabled controls. A typical run builds a
 * UtilityBench, connects, loads an image and clicks Update, then moves the session's clock, since
 * the rest of the update happens in timer ticks after that click. Simulator settings are changed
 * after the bench is built, because its constructor resets them. Tests find their place in a run
 * by the text of the call log, so the expected strings depend on the simulator's exact line
 * format.
 */
#include <functional>
#include <optional>

#include "utility_fixture.h"

namespace qhn::can_utility::test {
namespace {

using UpdateRunTest = UtilityFixture;

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Returns the log from index first onward; a log of 5 lines with first = 3 gives the last 2.
// Clamping first to the log's size yields an empty list instead of an iterator past the end when
// the log is shorter.
std::vector<std::string> callsAfter(size_t first) {
    const std::vector<std::string> all = libraryCalls();
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(first, all.size())), all.end()};
}

// What the user sees after one timer tick: the last library call and the three meters.
struct TickView {
    std::string lastCall;
    std::string erase;
    std::string write;
    std::string verify;
    bool operator==(const TickView& o) const {
        return lastCall == o.lastCall && erase == o.erase && write == o.write && verify == o.verify;
    }
};
void PrintTo(const TickView& v, std::ostream* out) {
    *out << "{" << v.lastCall << " | " << v.erase << " | " << v.write << " | " << v.verify << "}";
}

TEST_F(UpdateRunTest, RunsEveryStepInOrderShowingProgressOnEachTick) {
    UtilityBench bench;
    ASSERT_TRUE(bench.connect());
    ASSERT_TRUE(bench.load(writeImage(kGoodVersion)));
    // Taken after connecting and loading so that their calls stay out of the sequence compared
    // below.
    const size_t callsBeforeUpdate = libraryCalls().size();

    ASSERT_TRUE(bench.startUpdate());
    // No timer has fired yet: the click alone brings the erase meter to 10.
    EXPECT_EQ(bench.meter(kEraseBar, kEraseLabel), "10% 10");
    std::vector<TickView> ticks;
    // The update is over once the dialog has no armed timer. The buttons are checked before each
    // tick, so the state after the last tick, when they are enabled again, is checked separately
    // below.
    while (!bench.session.armedTimers(bench.dialog).empty()) {
        EXPECT_EQ(bench.buttons(), kUpdating) << "before tick " << ticks.size() + 1;
        bench.tick();
        ticks.push_back({lastLibraryCall(), bench.meter(kEraseBar, kEraseLabel),
                         bench.meter(kWriteBar, kWriteLabel),
                         bench.meter(kVerifyBar, kVerifyLabel)});
    }

    // The bench's two transfer steps make the first poll report 50 and the second 100. Each row
    // holds just the last call of its tick; the Update or Check call made before a poll in the
    // same tick appears only in expectedCalls.
    const std::vector<TickView> expectedTicks = {
        {"CAN_Update_EnterUpdateModeAndEraseFlash() -> 1", "60% 60", "0% 0", "0% 0"},
        {"CAN_Update_Update_Start() -> 1", "100% 100", "0% 0", "0% 0"},
        {"CAN_Update_IsUpdateFinish(&50) -> 0", "100% 100", "50% 50", "0% 0"},
        {"CAN_Update_IsUpdateFinish(&100) -> 1", "100% 100", "100% 100", "0% 0"},
        {"CAN_Update_Check_Start() -> 1", "100% 100", "100% 100", "0% 0"},
        {"CAN_Update_IsCheckFinish(&50) -> 0", "100% 100", "100% 100", "50% 50"},
        {"CAN_Update_IsCheckFinish(&100) -> 1", "100% 100", "100% 100", "100% 100"},
        {"CAN_Update_Update_Finish() -> 1", "100% 100", "100% 100", "100% 100"},
    };
    EXPECT_EQ(ticks, expectedTicks);
    const std::vector<std::string> expectedCalls = {
        "CAN_Update_EnterUpdateModeAndEraseFlash() -> 1",
        "CAN_Update_Update_Start() -> 1",
        "CAN_Update_Update() -> 1",
        "CAN_Update_IsUpdateFinish(&50) -> 0",
        "CAN_Update_Update() -> 1",
        "CAN_Update_IsUpdateFinish(&100) -> 1",
        "CAN_Update_Check_Start() -> 1",
        "CAN_Update_Check() -> 1",
        "CAN_Update_IsCheckFinish(&50) -> 0",
        "CAN_Update_Check() -> 1",
        "CAN_Update_IsCheckFinish(&100) -> 1",
        "CAN_Update_Update_Finish() -> 1",
    };
    EXPECT_EQ(callsAfter(callsBeforeUpdate), expectedCalls);
    EXPECT_EQ(bench.session.messageTexts(), std::vector<std::string>{"Update finished."});
    EXPECT_EQ(bench.buttons(), kLoaded);
    // Asks the simulated module itself, so the test proves that the image's version arrived there
    // and not merely that the dialog reported success.
    CanSimModuleState module{};
    CAN_Sim_GetModuleState(&module);
    EXPECT_STREQ(module.firmwareVersion, kGoodVersion);

    ASSERT_TRUE(bench.startUpdate()) << "a second update starts from fresh meters";
    EXPECT_EQ(bench.meter(kEraseBar, kEraseLabel), "10% 10");
    EXPECT_EQ(bench.meter(kWriteBar, kWriteLabel), "0% 0");
    EXPECT_EQ(bench.meter(kVerifyBar, kVerifyLabel), "0% 0");
}

TEST_F(UpdateRunTest, EachFailureShowsItsMessageAndStopsWithNoFurtherCall) {
    struct Case {
        CanSimFunction failing;
        const char* function;
        const char* message;
        ButtonStates after;
        const char* eraseMeter;  // erase bar and label as the failure leaves them
    };
    // The erase meter tells how far a step got before failing. A failed erase leaves 30 where a
    // successful one shows 60, and a failed start leaves 80 where a successful one shows 100.
    // Failures after that leave the erase meter full.
    const Case cases[] = {
        {CAN_SIM_CONNECT, "CAN_Update_Connect", "Connect error!!!", kIdle, "0% 0"},
        {CAN_SIM_LOAD_BIN_FILE, "CAN_Update_LoadBinFile", "Load bin file failed.", kConnected,
         "0% 0"},
        {CAN_SIM_ENTER_UPDATE_MODE_AND_ERASE_FLASH, "CAN_Update_EnterUpdateModeAndEraseFlash",
         "Enter update mode and erase flash failed!!!", kLoaded, "30% 30"},
        {CAN_SIM_UPDATE_START, "CAN_Update_Update_Start", "Start update error!!!", kLoaded,
         "80% 80"},
        {CAN_SIM_UPDATE, "CAN_Update_Update", "Update MCU failed!!!", kLoaded, "100% 100"},
        {CAN_SIM_CHECK_START, "CAN_Update_Check_Start", "Check error!!!", kLoaded, "100% 100"},
        {CAN_SIM_CHECK, "CAN_Update_Check", "Check error!!!", kLoaded, "100% 100"},
        {CAN_SIM_UPDATE_FINISH, "CAN_Update_Update_Finish", "Update error!!!", kLoaded, "100% 100"},
    };
    const std::string image = writeImage(kGoodVersion);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        UtilityBench bench;
        // Just one call is made to fail, which lets the second attempt further down run to its
        // end.
        CAN_Sim_FailCalls(c.failing, 1);
        // The results are not asserted, because a failed connect or load leaves the next buttons
        // disabled and their clicks then return false.
        bench.connect();
        bench.load(image);
        bench.startUpdate();
        ASSERT_TRUE(bench.session.runUntilIdle());

        EXPECT_EQ(bench.session.messageTexts(), std::vector<std::string>{c.message});
        const std::string last = lastLibraryCall();
        // The opening parenthesis keeps CAN_Update_Update from matching CAN_Update_Update_Start,
        // and CAN_Update_Check from matching CAN_Update_Check_Start.
        EXPECT_TRUE(startsWith(last, std::string(c.function) + "(")) << last;
        // The ending is 5 characters long; testing the size first keeps the subtraction from
        // wrapping around on a short or empty line.
        EXPECT_TRUE(last.size() > 5 && last.substr(last.size() - 5) == " -> 0") << last;
        EXPECT_EQ(bench.buttons(), c.after);
        EXPECT_EQ(bench.meter(kEraseBar, kEraseLabel), c.eraseMeter);

        // After a failed connect or load the Update button is disabled, so a retry makes sense
        // only for the cases that end loaded. The messages are cleared first so that the
        // comparison sees those of the second attempt alone.
        if (c.after == kLoaded) {
            bench.session.clearShown();
            ASSERT_TRUE(bench.startUpdate()) << "ready for another attempt";
            ASSERT_TRUE(bench.session.runUntilIdle());
            EXPECT_EQ(bench.session.messageTexts(), std::vector<std::string>{"Update finished."});
        }
    }
}

TEST_F(UpdateRunTest, PauseComesOnlyBetweenASuccessfulFinishAndItsMessage) {
    struct Case {
        bool finishFails;
        const char* message;
        std::int64_t pauseMs;
    };
    const Case cases[] = {{false, "Update finished.", 3500}, {true, "Update error!!!", 0}};
    const std::string image = writeImage(kGoodVersion);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        UtilityBench bench;
        ASSERT_TRUE(bench.connect());
        ASSERT_TRUE(bench.load(image));
        ASSERT_TRUE(bench.startUpdate());
        // Stops at the last verification poll, which leaves Update_Finish as the next library
        // call.
        ASSERT_TRUE(bench.runUntilCall("CAN_Update_IsCheckFinish(&100) -> 1"));
        if (c.finishFails) CAN_Sim_FailCalls(CAN_SIM_UPDATE_FINISH, 1);

        // Empty means that no box has appeared yet, which a plain number could not tell apart from
        // a box shown at time 0.
        std::optional<std::int64_t> shownAt;
        std::string lastCallWhileShown;
        // The callback runs while the box is up, so it captures the time and the last call before
        // the dialog goes on.
        bench.session.answerMessageBox(ui::kIdOk, [&] {
            shownAt = bench.session.now();
            lastCallWhileShown = lastLibraryCall();
        });
        // One millisecond at a time, so the tick that calls Update_Finish fires exactly at
        // the end of the step it falls in.
        std::int64_t finishTick = 0;
        // The step's end is computed before advancing, because a pause inside the tick moves the
        // clock further within the same step. If the finish tick falls at 800, the box appears at
        // 4300 and the difference is 3500; without a pause both are 800. The limit of 1000 steps
        // ends the loop if no box ever comes.
        for (int step = 0; step < 1000 && !shownAt; ++step) {
            finishTick = bench.session.now() + 1;
            bench.session.advance(1);
        }
        ASSERT_TRUE(shownAt.has_value());
        EXPECT_EQ(bench.session.messageTexts(), std::vector<std::string>{c.message});
        EXPECT_TRUE(startsWith(lastCallWhileShown, "CAN_Update_Update_Finish()"));
        EXPECT_EQ(*shownAt - finishTick, c.pauseMs);
        EXPECT_EQ(bench.buttons(), kLoaded);
    }
}

TEST_F(UpdateRunTest, WriteFinishedAtTheFirstPollMovesToVerificationOnTheNextTick) {
    UtilityBench bench;
    // Replaces the two steps set by the bench's constructor, so the very first poll already
    // reports 100.
    CAN_Sim_SetTransferSteps(1);
    ASSERT_TRUE(bench.connect());
    ASSERT_TRUE(bench.load(writeImage(kGoodVersion)));
    ASSERT_TRUE(bench.startUpdate());
    ASSERT_TRUE(bench.runUntilCall("CAN_Update_Update_Start() -> 1"));
    const size_t callsBefore = libraryCalls().size();

    // One tick writes and polls but must not start verification as well; the exact list of two
    // calls shows that Check_Start waits for the following tick.
    bench.tick();
    EXPECT_EQ(callsAfter(callsBefore), (std::vector<std::string>{
                                           "CAN_Update_Update() -> 1",
                                           "CAN_Update_IsUpdateFinish(&100) -> 1",
                                       }));
    EXPECT_EQ(bench.meter(kWriteBar, kWriteLabel), "100% 100");
    bench.tick();
    EXPECT_EQ(lastLibraryCall(), "CAN_Update_Check_Start() -> 1");
}

TEST_F(UpdateRunTest, ClosingMidUpdateDisconnectsAndRunsNoFurtherStep) {
    UtilityBench bench;
    // With four steps, the poll that reports 50 leaves half of the transfer undone, so the close
    // below falls in the middle of writing.
    CAN_Sim_SetTransferSteps(4);
    ASSERT_TRUE(bench.connect());
    ASSERT_TRUE(bench.load(writeImage(kGoodVersion)));
    ASSERT_TRUE(bench.startUpdate());
    ASSERT_TRUE(bench.runUntilCall("CAN_Update_IsUpdateFinish(&50) -> 0"));

    bench.user.closeBox();
    EXPECT_TRUE(bench.user.ended());
    EXPECT_EQ(lastLibraryCall(), "CAN_Update_Disconnect() -> 1");
    const size_t callsAtClose = libraryCalls().size();
    // Ten seconds of simulated time would let a timer that survived the close fire and add a call
    // or a message.
    bench.session.advance(10000);
    EXPECT_EQ(libraryCalls().size(), callsAtClose);
    EXPECT_TRUE(bench.session.messageTexts().empty());
}

TEST_F(UpdateRunTest, ButtonsFollowTheConnectionAndUpdateStates) {
    struct Case {
        const char* name;
        // Brings a newly opened bench into the state under test.
        std::function<void(UtilityBench&)> reach;
        ButtonStates expected;
    };
    const std::string image = writeImage(kGoodVersion);
    // Shared by the cases that start from a loaded image. It holds the image path by reference,
    // which is valid because the cases run before this function returns.
    const auto loaded = [&image](UtilityBench& b) {
        EXPECT_TRUE(b.connect());
        EXPECT_TRUE(b.load(image));
    };
    const Case cases[] = {
        {"opened", [](UtilityBench&) {}, kIdle},
        {"connected", [](UtilityBench& b) { EXPECT_TRUE(b.connect()); }, kConnected},
        {"loaded", loaded, kLoaded},
        {"updating",
         [&](UtilityBench& b) {
             loaded(b);
             // No tick follows the click, so the buttons are read while the update is still at its
             // beginning.
             EXPECT_TRUE(b.startUpdate());
         },
         kUpdating},
        {"update ended",
         [&](UtilityBench& b) {
             loaded(b);
             EXPECT_TRUE(b.startUpdate());
             EXPECT_TRUE(b.session.runUntilIdle());
         },
         kLoaded},
        {"disconnected when connected",
         [](UtilityBench& b) {
             EXPECT_TRUE(b.connect());
             EXPECT_TRUE(b.disconnect());
         },
         kIdle},
        {"disconnected when loaded",
         [&](UtilityBench& b) {
             loaded(b);
             EXPECT_TRUE(b.disconnect());
         },
         kIdle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UtilityBench bench;
        c.reach(bench);
        EXPECT_EQ(bench.buttons(), c.expected);
    }
}

}  // namespace
}  // namespace qhn::can_utility::test
