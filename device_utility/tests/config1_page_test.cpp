// The Config 1 page over the simulated device: its refreshes on the virtual clock, the texts of
// its getters, its Set buttons and its "Update" button.

#include <algorithm>
#include <tuple>

#include "set_button_case.h"
#include "utility_fixture.h"

namespace qhn::device_utility::test {
namespace {

using Timeline = std::vector<std::pair<std::int64_t, std::string>>;

// Log entries as DeviceCalls() returns them, argument list included, for comparing whole calls.
// CountCalls() and the simulation's own switches take the bare name instead, such as
// "GetSupplyVoltage".
constexpr const char* kVoltageRead = "GetSupplyVoltage(&)";
constexpr const char* kFrequencyRead = "GetInputFrequency(&)";

// Adds a way to time device calls to the shared fixture. The tests that need an untouched first
// showing build their own session and dialog instead of using the fixture's.
class Config1Test : public UtilityTest {
  protected:
    // Device calls made while the clock runs for ms, each with the time it was made at.
    Timeline runFor(unsigned ms) {
        // The clock moves 1 ms at a time and the log is emptied before each step, so whatever the
        // log holds after a step was called in that millisecond. A single advance(ms) would give
        // the same calls without their times. The times are the session's absolute ones, not
        // counted from the start of the run.
        Timeline timeline;
        for (unsigned step = 0; step < ms; ++step) {
            QHN5876Sim_ClearLog();
            session.advance(1);
            for (const std::string& call : DeviceCalls())
                timeline.emplace_back(session.now(), call);
        }
        return timeline;
    }
};

// Two timers run side by side here: one walks through the twelve groups and ends, the other goes
// on reading voltage and frequency. The expected times are absolute, so the test relies on the
// clock standing at 0 when open() returns.
TEST_F(Config1Test, StagedRefreshReadsEveryGroupOnce100msApartBesideThePeriodicReads) {
    open();
    QHN5876Sim_ClearLog();
    // 1300 ms takes in the last stage, at 10 + 100 * 11 = 1110 ms, and the periodic read at 1210
    // ms; the next periodic read would come at 1410 ms.
    Timeline timeline = runFor(1300);
    // Period 0 is the shortest interval, 10 ms. The stages then follow 100 ms apart; the
    // periodic refresh reads voltage and frequency in turn every 200 ms.
    const char* stages[] = {
        "GetMCUVersion(&)",   "GetHWVersion(&)",     "GetIgnitionStatus(&)",
        kVoltageRead,         kFrequencyRead,        "GetIOBoardID(&)",
        "GetWWANStatus(&,&)", "GetSIMCardStatus(&)", "GetWiFiStatus(&,&,&,&,&,&)",
        "GetBTStatus(&)",     "GetGPSStatus(&)",     "GetWatchdogConfig(&,&)"};
    Timeline expected;
    for (int stage = 0; stage < 12; ++stage) expected.emplace_back(10 + 100 * stage, stages[stage]);
    // Ticks 0 to 6 fall at 10, 210 and so on up to 1210 ms. Even ticks read the voltage and odd
    // ones the frequency, so the alternation begins with the voltage.
    for (int tick = 0; 10 + 200 * tick <= 1300; ++tick) {
        expected.emplace_back(10 + 200 * tick, tick % 2 == 0 ? kVoltageRead : kFrequencyRead);
    }
    // A stage and a periodic tick can fall in the same millisecond: at 410 ms stage 4 reads the
    // frequency while tick 2 reads the voltage. Sorting by time and then by text on both sides
    // leaves their order within that millisecond open, while a missing, extra or late call still
    // fails the comparison.
    std::sort(expected.begin(), expected.end());
    std::sort(timeline.begin(), timeline.end());
    EXPECT_EQ(timeline, expected);
    // Only the periodic timer is left, at its 200 ms interval; the timer of the staged refresh has
    // to be gone after the last stage.
    EXPECT_EQ(timersOf(PageIndex::kConfig1), (std::vector<std::pair<int, unsigned>>{{2, 200}}));
}

TEST_F(Config1Test, PeriodicReadsPauseWhileHiddenAndResumeTheAlternation) {
    open();
    finishConfig1Refresh();
    QHN5876Sim_ClearLog();
    session.advance(1000);
    const auto visibleCalls = DeviceCalls();
    // A span of 1000 ms holds exactly five ticks of a 200 ms timer, wherever in its period the
    // span begins.
    ASSERT_EQ(visibleCalls.size(), 5u);
    for (std::size_t i = 1; i < visibleCalls.size(); ++i) {
        EXPECT_NE(visibleCalls[i], visibleCalls[i - 1]) << "reads alternate";
    }

    ASSERT_TRUE(selectTab(PageIndex::kConfig3));
    // Whatever the change of page causes in its first millisecond is let through and then cleared,
    // so that the count below covers hidden time only.
    session.advance(1);
    QHN5876Sim_ClearLog();
    session.advance(2000);
    // The two reads are counted by name because Config 3, now visible, fills the log with its own
    // staged reads.
    EXPECT_EQ(CountCalls(DeviceCalls(), "GetSupplyVoltage") +
                  CountCalls(DeviceCalls(), "GetInputFrequency"),
              0);
    EXPECT_EQ(timersOf(PageIndex::kConfig1), (std::vector<std::pair<int, unsigned>>{{2, 200}}))
        << "the timer keeps ticking while the page is hidden";

    QHN5876Sim_ClearLog();  // Config 3's own reads
    ASSERT_TRUE(selectTab(PageIndex::kConfig1));
    // The first read after the page is shown again has to come within 10 ms, without waiting for a
    // full 200 ms period.
    session.advance(10);
    // The last read seen before the page was hidden decides which one is due: if it was the
    // voltage, the frequency must come next.
    const std::string next = visibleCalls.back() == kVoltageRead ? kFrequencyRead : kVoltageRead;
    EXPECT_EQ(DeviceCalls(), std::vector<std::string>{next});
}

TEST_F(Config1Test, TheWaitCursorShowsOnlyForTicksThatCallTheLibrary) {
    open();
    finishConfig1Refresh();
    int before = session.busyPeriods();
    session.advance(1000);
    // 1000 ms at one tick every 200 ms makes five reads, each with a busy period of its own.
    EXPECT_EQ(session.busyPeriods() - before, 5) << "one per visible read";

    // Config 3 runs its staged refresh and has no timer left.
    ASSERT_TRUE(selectTab(PageIndex::kConfig3));
    // The staged reads of Config 3 call the library as well, so the count starts only once that
    // page has no timer left. From then on only the hidden ticks of Config 1 remain, about ten in
    // 2000 ms.
    ASSERT_TRUE(session.runUntil([&] { return timersOf(PageIndex::kConfig3).empty(); }));
    before = session.busyPeriods();
    session.advance(2000);
    EXPECT_EQ(session.busyPeriods(), before) << "hidden ticks read nothing";
}

// Each row puts one raw value into the simulated device and names the edit and the text it must
// produce. A key ending in .0, .1 or .2 sets one output of a getter that returns several.
TEST_F(Config1Test, ValuesAreShownThroughTheirTables) {
    struct Case {
        const char* key;
        std::int32_t value;
        int edit;
        const char* text;
    };
    // The rows sit at the edges of each conversion. The MCU number has at least two digits: 7
    // gives "07" and 123 stays whole. Hardware versions 0 to 25 map to A to Z; -65 is the value
    // for which 'A' + value would be character 0, so it must be rejected like -1. Voltages are in
    // thousandths, rounded to one decimal: 24360 is 24.36 and shows as "24.4 V".
    const Case cases[] = {
        {"MCUVersion", 7, kMcuVersionEdit, "QH587R07"},
        {"MCUVersion", 123, kMcuVersionEdit, "QH587R123"},
        {"HWVersion", 0, kHardwareVersionEdit, "A"},
        {"HWVersion", 25, kHardwareVersionEdit, "Z"},
        {"HWVersion", 26, kHardwareVersionEdit, "Undefined"},
        {"HWVersion", -1, kHardwareVersionEdit, "Undefined"},
        {"HWVersion", -65, kHardwareVersionEdit, "Undefined"},
        {"IgnitionStatus", 0, kIgnitionEdit, "OFF"},
        {"IgnitionStatus", 1, kIgnitionEdit, "ON"},
        {"IgnitionStatus", 2, kIgnitionEdit, "Undefined"},
        {"SupplyVoltage", 12000, kInputVoltageEdit, "12.0 V"},
        {"SupplyVoltage", 5000, kInputVoltageEdit, "5.0 V"},
        {"SupplyVoltage", 24360, kInputVoltageEdit, "24.4 V"},
        {"InputFrequency", 50, kInputFrequencyEdit, "50 Hz"},
        {"IOBoardID", 0, kIoBoardEdit, "Waterproof IO"},
        {"IOBoardID", 1, kIoBoardEdit, "Standard IO"},
        {"IOBoardID", 2, kIoBoardEdit, "Undefined"},
        {"WWANStatus.0", 0, kWwanEdit, "Disable"},
        {"WWANStatus.1", 1, kWwanWakeupEdit, "Enable"},
        {"WWANStatus.1", 2, kWwanWakeupEdit, "Undefined"},
        {"SIMCardStatus", 0, kSimCardEdit, "1"},
        {"SIMCardStatus", 1, kSimCardEdit, "2"},
        {"SIMCardStatus", 2, kSimCardEdit, "Undefined"},
        {"WiFiStatus.0", 0, kWifi1Edit, "Disable"},
        {"WiFiStatus.1", 1, kWifi2Edit, "Enable"},
        {"WiFiStatus.2", -1, kWifi3Edit, "Undefined"},
        {"BTStatus", 0, kBtEdit, "Disable"},
        {"GPSStatus", 1, kGpsEdit, "Enable"},
        {"WatchdogConfig.0", 1, kWdtEdit, "Enable"},
        {"WatchdogConfig.1", 10, kWdtTimeoutEdit, "10 Sec"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.value));
        // Every row starts from a reset device with a new session and dialog, so no value or text
        // carries over from the row before. The value is set before the window opens, because the
        // staged refresh reads it only after that.
        QHN5876Sim_Reset();
        ui::headless::Session caseSession;
        CQHN5876_UtilityDlg caseDialog;
        ui::SetMainWindow(&caseDialog);
        ui::headless::DialogDriver caseUser(caseSession, caseDialog);
        ui::headless::DialogDriver casePage(caseSession, caseDialog.Page(PageIndex::kConfig1));
        ASSERT_EQ(QHN5876Sim_SetState(c.key, c.value), 1);
        caseUser.open();
        // The counter equals kConfig1Stages once every group has been read, so the edit is checked
        // after its own stage, whichever that is.
        ASSERT_TRUE(caseSession.runUntil([&] {
            return TablePageAt(caseDialog, PageIndex::kConfig1).StageCounter() == kConfig1Stages;
        }));
        EXPECT_EQ(casePage.text(c.edit), c.text);
        // The main window is unset while caseDialog still exists; otherwise the pointer would
        // outlast the dialog, which is destroyed at the end of this iteration.
        ui::SetMainWindow(nullptr);
    }
}

// Each getter is made to fail in turn, and every edit it fills must show the mark. A getter with
// several outputs, such as GetWiFiStatus with its three edits here, marks them all.
TEST_F(Config1Test, AFailedReadShowsAQuestionMarkInEveryEditOfItsGroup) {
    struct Case {
        const char* getter;
        std::vector<int> edits;
        const char* text;
    };
    // The frequency keeps its unit behind the mark, "? Hz"; the voltage and the watchdog timeout
    // drop theirs and show "?" alone.
    const Case cases[] = {
        {"GetMCUVersion", {kMcuVersionEdit}, "?"},
        {"GetHWVersion", {kHardwareVersionEdit}, "?"},
        {"GetIgnitionStatus", {kIgnitionEdit}, "?"},
        {"GetSupplyVoltage", {kInputVoltageEdit}, "?"},
        {"GetInputFrequency", {kInputFrequencyEdit}, "? Hz"},
        {"GetIOBoardID", {kIoBoardEdit}, "?"},
        {"GetWWANStatus", {kWwanEdit, kWwanWakeupEdit}, "?"},
        {"GetSIMCardStatus", {kSimCardEdit}, "?"},
        {"GetWiFiStatus", {kWifi1Edit, kWifi2Edit, kWifi3Edit}, "?"},
        {"GetBTStatus", {kBtEdit}, "?"},
        {"GetGPSStatus", {kGpsEdit}, "?"},
        {"GetWatchdogConfig", {kWdtEdit, kWdtTimeoutEdit}, "?"},
    };
    open();
    finishConfig1Refresh();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.getter);
        // The edit must show something else first; otherwise a mark left over from before would
        // pass for the result of this failure.
        for (int edit : c.edits) ASSERT_NE(page1.text(edit), c.text);
        // The failure stays on until it is switched off. The periodic timer also reads voltage and
        // frequency, so a failure of one call only could be used up by one read and its mark
        // overwritten by the next good one.
        QHN5876Sim_FailAlways(c.getter, 1);
        config1().StartStagedRefresh();
        finishConfig1Refresh();
        for (int edit : c.edits) EXPECT_EQ(page1.text(edit), c.text) << edit;
        QHN5876Sim_FailAlways(c.getter, 0);
        // With the getter working again, another full refresh puts good texts back before the next
        // row.
        config1().StartStagedRefresh();
        finishConfig1Refresh();
    }
}

// The BIOS version belongs to no stage of the refresh and to no timer, so a failed read is not
// repeated and "unknown" stays. This is also the one text on the page that does not use a question
// mark for failure.
TEST_F(Config1Test, BiosVersionIsReadOnceWhenThePageIsCreated) {
    struct Case {
        bool fails;
        const char* text;
    };
    const Case cases[] = {{false, "BIOS 1.02.3"}, {true, "unknown"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QHN5876Sim_Reset();
        ASSERT_EQ(QHN5876Sim_SetText("BIOS_Version", "BIOS 1.02.3"), 1);
        // The failure is armed before the dialog is constructed, so that it meets the very first
        // read. A count of 0 arms nothing, and the same line serves both rows.
        QHN5876Sim_FailNext("Get_BIOS_Version", c.fails ? 1 : 0);
        ui::headless::Session caseSession;
        CQHN5876_UtilityDlg caseDialog;
        ui::headless::DialogDriver caseUser(caseSession, caseDialog);
        ui::headless::DialogDriver casePage(caseSession, caseDialog.Page(PageIndex::kConfig1));
        caseUser.open();
        // 3000 ms is well past the last stage at 1110 ms and covers many periodic ticks, so a
        // count of 1 afterwards shows that neither of them reads the version again.
        caseSession.advance(3000);
        EXPECT_EQ(casePage.text(kBiosVersionEdit), c.text);
        EXPECT_EQ(QHN5876Sim_CallCount("Get_BIOS_Version"), 1);
    }
}

// Only open() runs here, without waiting for the refresh: once their groups have been read, the
// combos take over the device's settings and the initial selection can no longer be seen.
TEST_F(Config1Test, CombosAreFixedListsWithTheirInitialSelection) {
    struct Case {
        int combo;
        int count;
        int selection;
        const char* selectedText;
    };
    // The timeout combo holds the seconds 3 to 255, which makes 253 items, and item i stands for i
    // + 3 seconds. The tests below that select items 27 and 252 depend on this offset.
    const Case cases[] = {
        {kWwanCombo, 2, 1, "Enable"},    {kWwanWakeupCombo, 2, 0, "Disable"},
        {kWifi1Combo, 2, 1, "Enable"},   {kWifi2Combo, 2, 1, "Enable"},
        {kWifi3Combo, 2, 1, "Enable"},   {kBtCombo, 2, 1, "Enable"},
        {kGpsCombo, 2, 1, "Enable"},     {kWdtCombo, 2, 0, "Disable"},
        {kWdtTimeoutCombo, 253, 0, "3"}, {kSimCardCombo, 2, 0, "SIM Card 1"},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.combo);
        const auto& combo = page1.control(c.combo);
        EXPECT_EQ(static_cast<int>(combo.items.size()), c.count);
        EXPECT_EQ(combo.selection, c.selection);
        EXPECT_EQ(combo.text, c.selectedText);
        // The combos are plain lists, so typing into them has to be refused; what a Set button
        // sends can then come only from an item.
        EXPECT_FALSE(page1.type(c.combo, "2")) << "no value can be typed in";
    }
    EXPECT_EQ(page1.control(kWdtTimeoutCombo).items.back(), "255");
}

// Each row gives the button, the selections made first, the expected setter call, the two outcome
// texts and the getter that reads the group back. Combos not listed keep their selection and are
// sent along: with only the second WiFi combo at 0, the call is SetWiFiControl(1,0,1,1,1,1). The
// switches send the item's index, while the timeout sends its seconds, so item 252 goes out as 252
// + 3 = 255.
const SetCase kSetCases[] = {
    {kWwanSetButton,
     {{kWwanCombo, 0}},
     "SetWWANControl(0,0)",
     "Set WWAN Control success.",
     "Set WWAN Control failed!!!",
     "GetWWANStatus(&,&)"},
    {kWifiSetButton,
     {{kWifi2Combo, 0}},
     "SetWiFiControl(1,0,1,1,1,1)",
     "Set WiFi Control success.",
     "Set WiFi Control failed!!!",
     "GetWiFiStatus(&,&,&,&,&,&)"},
    {kBtSetButton,
     {{kBtCombo, 0}},
     "SetBTControl(0)",
     "Set BT Control success.",
     "Set BT Control failed!!!",
     "GetBTStatus(&)"},
    {kGpsSetButton,
     {},
     "SetGPSControl(1)",
     "Set GPS Control success.",
     "Set GPS Control failed!!!",
     "GetGPSStatus(&)"},
    {kWdtSetButton,
     {{kWdtCombo, 1}},
     "SetWatchdogControl(1)",
     "Set Watchdog Control success.",
     "Set Watchdog Control failed!!!",
     "GetWatchdogConfig(&,&)"},
    // Untouched, the combo sends the device's own timeout, which the first showing selected.
    {kWdtTimeoutSetButton,
     {},
     "SetWatchdogTimer(60)",
     "Set Watchdog Timer success.",
     "Set Watchdog Timer failed!!!",
     "GetWatchdogConfig(&,&)"},
    {kWdtTimeoutSetButton,
     {{kWdtTimeoutCombo, 252}},
     "SetWatchdogTimer(255)",
     "Set Watchdog Timer success.",
     "Set Watchdog Timer failed!!!",
     "GetWatchdogConfig(&,&)"},
    {kSimCardSelectButton,
     {{kSimCardCombo, 1}},
     "SetSIMCardSelect(1)",
     "Set SIM Card Select Success.",
     "Set SIM Card Select Failed!!!",
     "GetSIMCardStatus(&)"},
};

// TEST_P needs the parameter interface, so the table runs on a fixture of its own and the TEST_F
// tests stay free of parameters.
class Config1SetTest : public Config1Test, public ::testing::WithParamInterface<SetCase> {};

TEST_P(Config1SetTest, SendsTheGroupsSelectionsAndReportsTheOutcome) {
    open();
    finishConfig1Refresh();
    ASSERT_TRUE(config1().KillTimer(kPeriodicRefreshTimer));  // no periodic reads in between
    // The empty map means that Config 1 hands over no edit texts; the text shown after a
    // successful Set has its own test below.
    ExpectSetButtonOutcome(
        page1, GetParam(), [] { return std::map<int, std::string>{}; },
        [this] { return statusLine(); });
}

// GoogleTest needs a different name for each row, even though two rows press the same timeout
// button.
INSTANTIATE_TEST_SUITE_P(EveryButton, Config1SetTest, ::testing::ValuesIn(kSetCases), SetCaseName);

TEST_F(Config1Test, ASuccessfulSetShowsWhatTheDeviceReadsBack) {
    open();
    finishConfig1Refresh();
    // The edit must not show "30 Sec" beforehand, or the final check would hold without any Set.
    ASSERT_NE(page1.text(kWdtTimeoutEdit), "30 Sec");
    // Item 27 is 27 + 3 = 30 seconds.
    ASSERT_TRUE(page1.select(kWdtTimeoutCombo, 27));
    ASSERT_TRUE(page1.click(kWdtTimeoutSetButton));
    EXPECT_EQ(page1.text(kWdtTimeoutEdit), "30 Sec");
}

// The first showing selects the device's settings, so that a Set sends the device's own value
// for every combo the user did not touch; a value outside a combo's items leaves it as it is.
// Later reads never move a combo.
TEST_F(Config1Test, TheFirstShowingSelectsTheDevicesSettingsAndLaterReadsMoveNoCombo) {
    // The device is given its settings before the window opens, because only the first showing
    // carries them over to the combos.
    ASSERT_EQ(QHN5876Sim_SetState("BTStatus", 0), 1);
    ASSERT_EQ(QHN5876Sim_SetState("WatchdogConfig.0", 1), 1);
    ASSERT_EQ(QHN5876Sim_SetState("WatchdogConfig.1", 90), 1);
    ASSERT_EQ(QHN5876Sim_SetState("SIMCardStatus", 7), 1);  // no such item
    open();
    finishConfig1Refresh();
    EXPECT_EQ(page1.text(kBtEdit), "Disable");
    EXPECT_EQ(page1.control(kBtCombo).selection, 0);
    EXPECT_EQ(page1.control(kWdtCombo).selection, 1);
    // 90 seconds is item 87, so the combo has to find its item by the value and not use the value
    // as an index.
    EXPECT_EQ(page1.control(kWdtTimeoutCombo).text, "90");
    EXPECT_EQ(page1.control(kSimCardCombo).selection, 0) << "its initial item";

    // The user turns the watchdog off without setting it; the timeout's Set reads the group
    // back, and the combo keeps what the user chose.
    ASSERT_TRUE(page1.select(kWdtCombo, 0));
    ASSERT_TRUE(page1.click(kWdtTimeoutSetButton));
    // One read comes from the staged refresh and one from the read-back after the Set; the
    // periodic timer does not touch this group.
    EXPECT_EQ(QHN5876Sim_CallCount("GetWatchdogConfig"), 2);
    // Edit and combo now differ on purpose: the edit shows the device, whose watchdog is still on
    // because only the timeout was sent, and the combo shows the user's choice, which has not been
    // sent.
    EXPECT_EQ(page1.text(kWdtEdit), "Enable");
    EXPECT_EQ(page1.control(kWdtCombo).selection, 0);
}

TEST_F(Config1Test, AComboWithoutSelectionSendsNothing) {
    open();
    finishConfig1Refresh();
    // -1 takes the selection away, which leaves no item to turn into seconds. The page must then
    // report failure without calling the setter at all.
    page1.dialog().Item<ui::ComboBox>(kWdtTimeoutCombo).SetCurSel(-1);
    QHN5876Sim_ClearLog();
    ASSERT_TRUE(page1.click(kWdtTimeoutSetButton));
    EXPECT_EQ(QHN5876Sim_CallCount("SetWatchdogTimer"), 0);
    EXPECT_EQ(statusLine(), "Set Watchdog Timer failed!!!");
}

TEST_F(Config1Test, UpdateEmptiesTheSystemInfoAndReadsItAgainInOrder) {
    open();
    finishConfig1Refresh();
    // Without the periodic timer, the log holds only the reads that the button makes.
    ASSERT_TRUE(config1().KillTimer(kPeriodicRefreshTimer));
    ASSERT_EQ(QHN5876Sim_SetState("MCUVersion", 42), 1);
    QHN5876Sim_FailAlways("GetIOBoardID", 1);
    QHN5876Sim_ClearLog();
    ASSERT_TRUE(page1.click(kSystemInfoUpdateButton));
    // The clock is not advanced between the click and this check, so "Update" reads its six groups
    // at once, within the click, and not in stages 100 ms apart.
    EXPECT_EQ(DeviceCalls(), (std::vector<std::string>{"GetMCUVersion(&)", "GetHWVersion(&)",
                                                       "GetIgnitionStatus(&)", kVoltageRead,
                                                       kFrequencyRead, "GetIOBoardID(&)"}));
    // The new number proves that the edit was written again, and the mark below it that a failing
    // group does not keep the others from being shown.
    EXPECT_EQ(page1.text(kMcuVersionEdit), "QH587R42");
    EXPECT_EQ(page1.text(kIoBoardEdit), "?");
}

TEST_F(Config1Test, WithoutAMainWindowASetWritesNoText) {
    open();
    finishConfig1Refresh();
    const std::string before = statusLine();
    // Outcome texts reach the status line through the main window. Without one the text is
    // dropped, but the setter still has to be called, as the count at the end shows.
    ui::SetMainWindow(nullptr);
    ASSERT_TRUE(page1.click(kBtSetButton));
    EXPECT_EQ(statusLine(), before);
    EXPECT_EQ(QHN5876Sim_CallCount("SetBTControl"), 1);
}

}  // namespace
}  // namespace qhn::device_utility::test
