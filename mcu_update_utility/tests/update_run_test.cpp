/*
 * Plays whole update runs on the headless session: a click on the update button arms a timer, and
 * each tick moves the procedure on through erase, start, block writes, optional check, finish and
 * reboot. The tests observe it from two sides, the fake library's call log and the texts and bars
 * of the dialog. Parameterised tests repeat a run with one failing call, a check box changed
 * midway, or a dialog closed midway. The fake's image has three blocks, which fixes the expected
 * percentages and call counts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "utility_fixture.h"

namespace qhn::mcu_utility::test {
namespace {

using fake::Call;
using ::testing::Each;
using ::testing::ElementsAre;

constexpr const char* kFinished = "Update finished, system will restart after 3 sec.";

// Adds the running of an update to the fixture. The parameterised suites derive from it too, so
// they share the same dialog and helpers.
class Update : public UtilityFixture {
  protected:
    // What the three percentage labels showed between two timer ticks, without repeats.
    struct LabelHistory {
        std::vector<std::string> phase;
        std::vector<std::string> update;
        std::vector<std::string> check;
        // Unlike the labels, every observed bar position is kept, repeats included.
        std::vector<int> checkBar;
    };

    // Clicks "Update" and runs the timer until the procedure has ended.
    LabelHistory runUpdate() {
        LabelHistory history;
        const auto note = [](std::vector<std::string>& seen, const std::string& text) {
            // Only a change from the last entry is stored, so a label that stays at "33%" over
            // several ticks appears once, while a return to an earlier value would show up again.
            if (seen.empty() || seen.back() != text) seen.push_back(text);
        };
        EXPECT_TRUE(user.click(kUpdateButton));
        // The predicate both records and decides. It notes the labels before testing the timer, so
        // the values left by the final tick are in the history too. An armed timer is the sign
        // that the procedure is still going.
        EXPECT_TRUE(session.runUntil([&] {
            note(history.phase, user.text(kPhaseLabel));
            note(history.update, user.text(kUpdateLabel));
            note(history.check, user.text(kCheckLabel));
            history.checkBar.push_back(user.control(kCheckBar).pos);
            return !timerArmed();
        }));
        return history;
    }
    void setCheck(bool checked) {
        // A click inverts the box, so it is made only when the state differs from the wanted one.
        if ((user.control(kCheckBox).checked != 0) != checked) user.click(kCheckBox);
    }
};

TEST_F(Update, WithCheckRunsEveryStepInOrderAndShowsProgress) {
    openWithImage();
    setCheck(true);
    const LabelHistory history = runUpdate();

    // Each block is a pair of calls, the work and then the question whether it was the last, so
    // three blocks give three pairs in each stage. The check starts only after the whole write
    // stage is done.
    EXPECT_THAT(library.calls(),
                ElementsAre(Call::kGetDllVersion, Call::kConnect, Call::kLoadBinFile,
                            Call::kEnterUpdateModeAndEraseFlash, Call::kStart,  //
                            Call::kDoUpdate, Call::kIsUpdateFinish,             //
                            Call::kDoUpdate, Call::kIsUpdateFinish,             //
                            Call::kDoUpdate, Call::kIsUpdateFinish,             //
                            Call::kCheckStart,                                  //
                            Call::kDoCheck, Call::kIsCheckFinish,               //
                            Call::kDoCheck, Call::kIsCheckFinish,               //
                            Call::kDoCheck, Call::kIsCheckFinish,               //
                            Call::kFinish, Call::kReboot));
    // Only values that stand between ticks are seen here. The 30% and 80% set just before the
    // blocking erase and start calls are replaced within the same tick.
    EXPECT_THAT(history.phase, ElementsAre("10%", "60%", "100%"));
    // Percentages are cut to whole numbers: one of three blocks is 33, two are 66, three are 100.
    EXPECT_THAT(history.update, ElementsAre("0%", "33%", "66%", "100%"));
    EXPECT_THAT(history.check, ElementsAre("0%", "33%", "66%", "100%"));
    EXPECT_EQ(user.control(kUpdateBar).pos, 100);
    EXPECT_EQ(user.control(kCheckBar).pos, 100);
    EXPECT_THAT(session.messageTexts(), ElementsAre(kFinished));
    EXPECT_TRUE(user.enabled(kBrowseButton));
    EXPECT_TRUE(user.enabled(kUpdateButton));
}

TEST_F(Update, WithoutCheckLeavesTheCheckBarAtZero) {
    openWithImage();
    const LabelHistory history = runUpdate();

    EXPECT_EQ(library.count(Call::kCheckStart), 0);
    EXPECT_EQ(library.count(Call::kDoCheck), 0);
    EXPECT_THAT(history.check, ElementsAre("0%"));
    EXPECT_THAT(history.checkBar, Each(0));
    EXPECT_EQ(library.calls().back(), Call::kReboot);
    EXPECT_THAT(session.messageTexts(), ElementsAre(kFinished));
}

TEST_F(Update, PhaseBarShowsItsValueWhileTheLibraryBlocks) {
    openWithImage();
    std::vector<std::string> seenDuringCalls;
    // The hook runs inside the library call, the only moment at which these two phase values can
    // be observed. The dialog must therefore set the label and the bar before it calls the
    // library.
    library.onCall([&](Call call) {
        if (call == Call::kEnterUpdateModeAndEraseFlash || call == Call::kStart) {
            seenDuringCalls.push_back(user.text(kPhaseLabel) + " " +
                                      std::to_string(user.control(kPhaseBar).pos));
        }
    });
    runUpdate();
    EXPECT_THAT(seenDuringCalls, ElementsAre("30% 30", "80% 80"));
}

TEST_F(Update, ClickResetsTheBarsAndDisablesBothButtons) {
    openWithImage();
    // A complete first run leaves the bars full, so the zeros below can only come from the second
    // click.
    runUpdate();
    session.clearShown();
    user.click(kUpdateButton);
    EXPECT_EQ(user.text(kPhaseLabel), "10%");
    EXPECT_EQ(user.control(kPhaseBar).pos, 10);
    EXPECT_EQ(user.text(kUpdateLabel), "0%");
    EXPECT_EQ(user.control(kUpdateBar).pos, 0);
    EXPECT_EQ(user.text(kCheckLabel), "0%");
    EXPECT_FALSE(user.enabled(kBrowseButton));
    EXPECT_FALSE(user.enabled(kUpdateButton));
    // The second run is taken to its end, so that the call count and the closing message can be
    // checked as well.
    EXPECT_TRUE(session.runUntilIdle());
    EXPECT_EQ(library.count(Call::kEnterUpdateModeAndEraseFlash), 2)
        << "a second update repeats the whole procedure";
    EXPECT_THAT(session.messageTexts(), ElementsAre(kFinished));
}

// One failing library call ends the procedure at once with its message; the bars keep the
// values they had, and both buttons become usable again.
struct FailureCase {
    Call call;
    int occurrence;  // which call of that function fails, 0 for the first
    int32_t status;
    const char* message;
    const char* phaseLabel;
    // The expected label texts also serve for the bars: the test turns a bar's position into text
    // and appends "%" to compare the two.
    const char* updateLabel;
    const char* checkLabel;
};

// Progress counts finished blocks only. When write call 2, the third, fails, two blocks are done
// and the label stays at "66%"; when check call 1 fails, one is done and "33%" remains. The phase
// label stays at 30% for a failed erase and at 80% for a failed start. For the reboot call a
// status of 0 is the failure, whereas the other rows use negative values.
const FailureCase kFailures[] = {
    {Call::kEnterUpdateModeAndEraseFlash, 0, -22, "Enter update mode and erase flash is failed!!!",
     "30%", "0%", "0%"},
    {Call::kStart, 0, -1, "Start update error!!!", "80%", "0%", "0%"},
    {Call::kDoUpdate, 0, -23, "Update is failed!!!", "100%", "0%", "0%"},
    {Call::kDoUpdate, 2, -23, "Update is failed!!!", "100%", "66%", "0%"},
    {Call::kCheckStart, 0, -1, "Check error!!!", "100%", "100%", "0%"},
    {Call::kDoCheck, 1, -23, "Check error!!!", "100%", "100%", "33%"},
    {Call::kDoCheck, 0, -25, "Check error!!!", "100%", "100%", "0%"},
    {Call::kFinish, 0, -3, "Update error!!!", "100%", "100%", "100%"},
    {Call::kReboot, 0, 0, "Reboot failed!!!", "100%", "100%", "100%"},
};

void PrintTo(const FailureCase& failure, std::ostream* out) {
    *out << fake::callName(failure.call) << " call " << failure.occurrence << " returns "
         << failure.status;
}

class FailingStep : public Update, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailingStep, EndsTheProcedureWithItsMessage) {
    const FailureCase& failure = GetParam();
    // The failure is scripted before the dialog opens, and occurrences are counted from the first
    // call the library serves.
    library.fail(failure.call, failure.occurrence, failure.status);
    openWithImage();
    // The check is switched on for every row, since the rows that fail in the check stage would
    // otherwise never reach their call.
    setCheck(true);
    runUpdate();

    EXPECT_THAT(session.messageTexts(), ElementsAre(failure.message));
    EXPECT_EQ(library.calls().back(), failure.call) << "nothing runs after a failure";
    // Occurrences start at 0, so failing occurrence 2 means the function was called three times
    // and not retried.
    EXPECT_EQ(library.count(failure.call), failure.occurrence + 1);
    EXPECT_EQ(user.text(kPhaseLabel), failure.phaseLabel);
    EXPECT_EQ(user.text(kUpdateLabel), failure.updateLabel);
    EXPECT_EQ(user.text(kCheckLabel), failure.checkLabel);
    EXPECT_EQ(std::to_string(user.control(kUpdateBar).pos) + "%", failure.updateLabel);
    EXPECT_EQ(std::to_string(user.control(kCheckBar).pos) + "%", failure.checkLabel);
    EXPECT_TRUE(user.enabled(kBrowseButton));
    EXPECT_TRUE(user.enabled(kUpdateButton));
}

INSTANTIATE_TEST_SUITE_P(Steps, FailingStep, ::testing::ValuesIn(kFailures),
                         [](const ::testing::TestParamInfo<FailureCase>& testCase) {
                             // Some functions appear in two rows, and test names must be unique,
                             // so the occurrence is part of the name.
                             return std::string(fake::callName(testCase.param.call)) + "_call" +
                                    std::to_string(testCase.param.occurrence);
                         });

TEST_F(Update, AfterAFailureUpdateStartsOverFromTheErase) {
    openWithImage();
    // Occurrence 1 is the second block of the first run. The count carries on into the next run,
    // whose writes are occurrences 2, 3 and 4, so that run meets no failure.
    library.fail(Call::kDoUpdate, 1);
    runUpdate();
    // The failure message is dropped so that the last expectation sees only what the second run
    // shows.
    session.clearShown();
    runUpdate();
    EXPECT_EQ(library.count(Call::kEnterUpdateModeAndEraseFlash), 2);
    EXPECT_EQ(library.count(Call::kStart), 2);
    EXPECT_THAT(session.messageTexts(), ElementsAre(kFinished));
}

// The check box counts as it stands when the last block has been written: a change while
// blocks are written takes effect, a change after the last block does not.
struct ToggleCase {
    bool checkedAtStart;
    const char* toggleWhenUpdateLabelShows;
    bool checks;
};

// With three blocks, "33%" is a moment when writing is still under way and "100%" is just after
// the last block. A box checked at the start and toggled at 33% is clear when the decision is
// made, so no check runs; toggled at 100%, the check runs regardless.
const ToggleCase kToggles[] = {
    {true, "33%", false},
    {false, "33%", true},
    {true, "100%", true},
    {false, "100%", false},
};

void PrintTo(const ToggleCase& toggle, std::ostream* out) {
    *out << (toggle.checkedAtStart ? "checked" : "unchecked") << ", toggled at "
         << toggle.toggleWhenUpdateLabelShows;
}

class CheckBoxToggle : public Update, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(CheckBoxToggle, CountsAsItStandsAfterTheLastBlock) {
    const ToggleCase& toggle = GetParam();
    openWithImage();
    setCheck(toggle.checkedAtStart);
    user.click(kUpdateButton);
    // The run pauses as soon as the label shows the wanted value, so the toggle falls between two
    // ticks. If the value never appeared, the toggle would test nothing, hence the fatal
    // assertion.
    ASSERT_TRUE(session.runUntil(
        [&] { return user.text(kUpdateLabel) == toggle.toggleWhenUpdateLabelShows; }));
    user.click(kCheckBox);
    EXPECT_TRUE(session.runUntilIdle());

    EXPECT_EQ(library.count(Call::kCheckStart), toggle.checks ? 1 : 0);
    // A check that runs must cover all three blocks.
    EXPECT_EQ(library.count(Call::kDoCheck), toggle.checks ? 3 : 0);
    EXPECT_THAT(session.messageTexts(), ElementsAre(kFinished));
}

INSTANTIATE_TEST_SUITE_P(
    Moments, CheckBoxToggle, ::testing::ValuesIn(kToggles),
    [](const ::testing::TestParamInfo<ToggleCase>& testCase) {
        // stoi stops at the percent sign, which a test name may not contain: "33%" gives
        // Checked_toggledAt33.
        return std::string(testCase.param.checkedAtStart ? "Checked" : "Unchecked") + "_toggledAt" +
               std::to_string(std::stoi(testCase.param.toggleWhenUpdateLabelShows));
    });

// Closing the dialog mid-update disconnects the library and no further step runs.
struct CloseCase {
    const char* name;
    std::function<void(ui::headless::DialogDriver&)> close;
};

// Enter is among the ways to close, so it must not act as a press of the update button.
const CloseCase kCloses[] = {
    {"Escape", [](ui::headless::DialogDriver& driver) { driver.pressEscape(); }},
    {"Enter", [](ui::headless::DialogDriver& driver) { driver.pressEnter(); }},
    {"CloseBox", [](ui::headless::DialogDriver& driver) { driver.closeBox(); }},
};

void PrintTo(const CloseCase& closing, std::ostream* out) { *out << closing.name; }

class ClosingMidUpdate : public Update, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ClosingMidUpdate, DisconnectsAndStopsTheSteps) {
    openWithImage();
    user.click(kUpdateButton);
    // At 33% exactly one block has been written and the timer is still armed, so further steps are
    // pending when the dialog closes.
    ASSERT_TRUE(session.runUntil([&] { return user.text(kUpdateLabel) == "33%"; }));

    GetParam().close(user);
    EXPECT_FALSE(user.isOpen());
    EXPECT_EQ(library.calls().back(), Call::kDisconnect);
    const size_t callsAtClose = library.calls().size();
    // Time moves on after the close so that a timer left running would get its chance to fire and
    // add calls to the log.
    session.advance(10000);
    EXPECT_EQ(library.calls().size(), callsAtClose);
    EXPECT_EQ(library.count(Call::kDoUpdate), 1);
    EXPECT_TRUE(session.messageTexts().empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, ClosingMidUpdate, ::testing::ValuesIn(kCloses),
                         [](const ::testing::TestParamInfo<CloseCase>& testCase) {
                             return std::string(testCase.param.name);
                         });

}  // namespace
}  // namespace qhn::mcu_utility::test
