// The Config 3 page over the simulated device: its staged refresh on the virtual clock, the texts
// of its getters, the delay times' two argument orders, the alarm "Set" with the computer's time
// and the other Set buttons.

#include <map>

#include "config3/config3_template.h"
#include "set_button_case.h"
#include "utility_fixture.h"

namespace qhn::device_utility::test {
namespace {

// One stage for each group of values read from the device. The alarm test takes the refresh as
// ended when StageCounter() reaches this number, so a new stage must be counted here and added to
// the expected timeline below.
constexpr int kConfig3Stages = 5;

// The edits that the device reads fill, used both for the check that they start empty and for
// statusTexts(). Their order does not matter to statusTexts(), whose result is keyed by control
// id.
const std::vector<int> kStatusEdits = {
    kVoltageLevelEdit, kPowerTypeEdit,   kDelayOffEdit,  kDelayOnEdit,     kPowerOffEdit,
    kPowerOnEdit,      kAlarmSwitchEdit, kAlarmHourEdit, kAlarmMinuteEdit, kAlarmSecondEdit,
};

class Config3Test : public PageTest {
  protected:
    Config3Test() : PageTest(PageIndex::kConfig3, kConfig3Stages) {}

    void showPage() {
        open();
        ASSERT_TRUE(selectTab(PageIndex::kConfig3));
    }
    std::map<int, std::string> statusTexts() const { return textsOf(kStatusEdits); }
};

TEST_F(Config3Test, BeforeTheFirstRefreshEditsAreEmptyAndCombosOnTheirFirstItem) {
    open();
    for (int edit : kStatusEdits) EXPECT_EQ(page.text(edit), "") << edit;
    struct Combo {
        int id;
        std::vector<std::string> items;
    };
    // The texts carry no leading zero and each stands at the index equal to its number, which is
    // why selecting item 6 of the hours later sends 6 to the device.
    std::vector<std::string> hours, minutes;
    for (int n = 0; n < 24; ++n) hours.push_back(std::to_string(n));
    for (int n = 0; n < 60; ++n) minutes.push_back(std::to_string(n));
    // The texts are compared exactly, and the combos spell some delays differently from the edits:
    // the combo has "20 Sec" and "1Min" where the edit shows "20 sec" and "1 Min". One table
    // cannot stand in for the other.
    const Combo combos[] = {
        {kVoltageLevelCombo,
         {"11.5V  10.5V    23.0V   21.0V", "12.0V  11.0V    24.0V   22.0V",
          "12.5V  11.0V    25.0V   22.0V", "12.5V  11.5V    25.0V   23.0V"}},
        {kDelayOffCombo, {"Disable", "Enable"}},
        {kDelayOnCombo, {"Disable", "Enable"}},
        {kPowerOffCombo,
         {"20 Sec", "1 Min", "5 Mins", "10 Mins", "30 Mins", "1 Hour", "6 Hours", "18 Hours"}},
        {kPowerOnCombo,
         {"10 Sec", "30 Sec", "1Min", "5 Mins", "10 Mins", "15 Mins", "30 Mins", "1 Hour"}},
        {kAlarmSwitchCombo, {"Disable", "Enable"}},
        {kAlarmHourCombo, hours},
        {kAlarmMinuteCombo, minutes},
        {kAlarmSecondCombo, minutes},
    };
    for (const Combo& c : combos) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(page.control(c.id).items, c.items);
        EXPECT_EQ(page.control(c.id).selection, 0);
    }
}

TEST_F(Config3Test, StagedRefreshReadsFiveGroups50msApartAndNeverAgain) {
    open();
    finishConfig1Refresh();
    QHN5876Sim_ClearLog();
    ASSERT_TRUE(selectTab(PageIndex::kConfig3));
    const std::int64_t shown = session.now();
    std::vector<std::pair<std::int64_t, std::string>> timeline;
    for (int ms = 0; ms < 1000; ++ms) {
        QHN5876Sim_ClearLog();
        session.advance(1);
        for (const std::string& call : DeviceCalls())
            timeline.emplace_back(session.now() - shown, call);
    }
    const std::vector<std::pair<std::int64_t, std::string>> expected = {
        {10, "GetStartupShutdownOption(&)"},
        {60, "GetPowerType(&)"},
        {110, "GetDelayTimeOption(&,&,&,&)"},
        {160, "GetAlarmTimer(&,&,&)"},
        {210, "GetRTCStatus(&)"},
    };
    EXPECT_EQ(timeline, expected);

    ASSERT_TRUE(selectTab(PageIndex::kConfig1));
    ASSERT_TRUE(selectTab(PageIndex::kConfig3));
    QHN5876Sim_ClearLog();
    session.advance(3000);
    EXPECT_EQ(DeviceCalls(), std::vector<std::string>{});
}

TEST_F(Config3Test, ValuesAreShownThroughTheirTables) {
    struct Case {
        std::vector<std::pair<const char*, std::int32_t>> device;
        std::vector<std::pair<int, const char*>> shown;
    };
    // Each table is tried up to or past its last entry; a value with no entry shows "Undefined".
    // The device keeps its state from case to case, so a case sets only what it needs: the one
    // with DelayTimeOption.0 = 8 leaves DelayTimeOption.2 at the 0 of the case before it. Edits
    // that a case does not list are not compared.
    const Case cases[] = {
        {{{"StartupShutdownOption", 0}}, {{kVoltageLevelEdit, "11.5V  10.5V    23.0V   21.0V"}}},
        {{{"StartupShutdownOption", 3}}, {{kVoltageLevelEdit, "12.5V  11.5V    25.0V   23.0V"}}},
        {{{"StartupShutdownOption", 4}}, {{kVoltageLevelEdit, "Undefined"}}},
        {{{"PowerType", 0}}, {{kPowerTypeEdit, "9~60V(default)"}}},
        {{{"PowerType", 1}}, {{kPowerTypeEdit, "Reserved(9~60)"}}},
        {{{"PowerType", 2}}, {{kPowerTypeEdit, "24V"}}},
        {{{"PowerType", 3}}, {{kPowerTypeEdit, "12V"}}},
        {{{"PowerType", 4}}, {{kPowerTypeEdit, "Undefined"}}},
        // The getter gives both delay times first, then both switches.
        {{{"DelayTimeOption.0", 0},
          {"DelayTimeOption.1", 2},
          {"DelayTimeOption.2", 1},
          {"DelayTimeOption.3", 0}},
         {{kPowerOffEdit, "20 sec"},
          {kPowerOnEdit, "1 Min"},
          {kDelayOffEdit, "Enable"},
          {kDelayOnEdit, "Disable"}}},
        {{{"DelayTimeOption.0", 7},
          {"DelayTimeOption.1", 0},
          {"DelayTimeOption.2", 0},
          {"DelayTimeOption.3", 1}},
         {{kPowerOffEdit, "18 Hours"},
          {kPowerOnEdit, "10 sec"},
          {kDelayOffEdit, "Disable"},
          {kDelayOnEdit, "Enable"}}},
        {{{"DelayTimeOption.0", 8}, {"DelayTimeOption.1", 1}, {"DelayTimeOption.3", 2}},
         {{kPowerOffEdit, "Undefined"}, {kPowerOnEdit, "30 sec"}, {kDelayOnEdit, "Undefined"}}},
        {{{"RTCStatus", 0}}, {{kAlarmSwitchEdit, "Deiable"}}},
        {{{"RTCStatus", 1}}, {{kAlarmSwitchEdit, "Enable"}}},
        {{{"RTCStatus", 2}}, {{kAlarmSwitchEdit, "Undefined"}}},
        {{{"AlarmTimer.0", 23}, {"AlarmTimer.1", 5}, {"AlarmTimer.2", 59}},
         {{kAlarmHourEdit, "23"}, {kAlarmMinuteEdit, "5"}, {kAlarmSecondEdit, "59"}}},
    };
    showPage();
    finishRefresh();
    const std::vector<int> combos = {kVoltageLevelCombo, kPowerOffCombo, kAlarmHourCombo,
                                     kAlarmSwitchCombo};
    // Taken after the first refresh, which is the one that may set the combos from the device. The
    // refreshes in the loop change the edits only, and the last loop compares against these
    // selections.
    std::vector<int> selectedFirst;
    for (int combo : combos) selectedFirst.push_back(page.control(combo).selection);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device.front().first) + " = " +
                     std::to_string(c.device.front().second));
        // A value that the simulation does not take ends the test here; otherwise the edits would
        // be compared with a device still in the state of the previous case.
        for (const auto& [key, value] : c.device) ASSERT_EQ(QHN5876Sim_SetState(key, value), 1);
        // Started directly, because selecting the tab again would not start another refresh.
        tab().StartStagedRefresh();
        finishRefresh();
        for (const auto& [edit, text] : c.shown) EXPECT_EQ(page.text(edit), text) << edit;
    }
    for (std::size_t i = 0; i < combos.size(); ++i) {
        EXPECT_EQ(page.control(combos[i]).selection, selectedFirst[i])
            << "only the first showing moves a combo";
    }
}

// The device's delay-off switch is on; the user changes only the power-off delay and sets: the
// switch goes back as the device had it, not as the combo's initial item.
TEST_F(Config3Test, ASetSendsTheDevicesOwnValuesForTheCombosTheUserDidNotTouch) {
    // The keys follow the getter's order: power-off time 1, power-on time 3, delay-off switch 1,
    // delay-on switch 1. They are set before the page is shown because only the first refresh
    // carries device values into the combos.
    for (const auto& [key, value] : {std::pair<const char*, int>{"DelayTimeOption.0", 1},
                                     {"DelayTimeOption.1", 3},
                                     {"DelayTimeOption.2", 1},
                                     {"DelayTimeOption.3", 1}}) {
        ASSERT_EQ(QHN5876Sim_SetState(key, value), 1);
    }
    showPage();
    finishRefresh();
    ASSERT_TRUE(page.select(kPowerOffCombo, 2));  // "5 Mins"
    QHN5876Sim_ClearLog();
    ASSERT_TRUE(page.click(kDelaySetButton));
    // In the setter's order the arguments are the chosen power-off time 2, its switch 1, the
    // untouched power-on time 3 and its switch 1. Only the first call is compared, since a
    // successful set is followed by a read of the group.
    EXPECT_EQ(DeviceCalls().front(), "SetDelayTimeOption(2,1,3,1)");
    EXPECT_EQ(statusLine(), "Set Delay Time Option Success.");
}

TEST_F(Config3Test, AFailedReadShowsAQuestionMarkInEveryEditOfItsGroup) {
    struct Case {
        const char* getter;
        std::vector<int> edits;
    };
    const Case cases[] = {
        {"GetStartupShutdownOption", {kVoltageLevelEdit}},
        {"GetPowerType", {kPowerTypeEdit}},
        {"GetDelayTimeOption", {kPowerOffEdit, kPowerOnEdit, kDelayOffEdit, kDelayOnEdit}},
        {"GetAlarmTimer", {kAlarmHourEdit, kAlarmMinuteEdit, kAlarmSecondEdit}},
        {"GetRTCStatus", {kAlarmSwitchEdit}},
    };
    showPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.getter);
        // A good refresh comes first and has to clear the group's question marks, so that the ones
        // found later can only come from this case's failure.
        tab().StartStagedRefresh();
        finishRefresh();
        for (int edit : c.edits) ASSERT_NE(page.text(edit), "?");
        QHN5876Sim_FailAlways(c.getter, 1);
        tab().StartStagedRefresh();
        finishRefresh();
        for (int edit : c.edits) EXPECT_EQ(page.text(edit), "?") << edit;
        // The failure lasts until it is switched off; left on, it would also spoil the group in
        // the cases that follow.
        QHN5876Sim_FailAlways(c.getter, 0);
    }
    EXPECT_EQ(statusLine(), "") << "a failed read writes no outcome";
}

// Each case gives the button, the combo selections, the setter call they must lead to, the status
// lines for success and failure, the getter that reads the group back and the edits after it. The
// two delay cases use opposite switch values and different times, so a swapped pair of arguments
// changes the expected call.
const SetCase kSetCases[] = {
    {kVoltageLevelSetButton,
     {{kVoltageLevelCombo, 2}},
     "SetStartupShutdownOption(2)",
     "Set Startup Shutdown Option Success.",
     "Set Startup Shutdown Option Failed!!!",
     "GetStartupShutdownOption(&)",
     {{kVoltageLevelEdit, "12.5V  11.0V    25.0V   22.0V"}}},
    // The setter takes each delay time before its switch; the getter both times first.
    {kDelaySetButton,
     {{kPowerOffCombo, 6}, {kDelayOffCombo, 1}, {kPowerOnCombo, 2}, {kDelayOnCombo, 0}},
     "SetDelayTimeOption(6,1,2,0)",
     "Set Delay Time Option Success.",
     "Set Delay Time Option Failed!!!",
     "GetDelayTimeOption(&,&,&,&)",
     {{kPowerOffEdit, "6 Hours"},
      {kPowerOnEdit, "1 Min"},
      {kDelayOffEdit, "Enable"},
      {kDelayOnEdit, "Disable"}}},
    {kDelaySetButton,
     {{kPowerOffCombo, 1}, {kDelayOffCombo, 0}, {kPowerOnCombo, 7}, {kDelayOnCombo, 1}},
     "SetDelayTimeOption(1,0,7,1)",
     "Set Delay Time Option Success.",
     "Set Delay Time Option Failed!!!",
     "GetDelayTimeOption(&,&,&,&)",
     {{kPowerOffEdit, "1 Min"},
      {kPowerOnEdit, "1 Hour"},
      {kDelayOffEdit, "Disable"},
      {kDelayOnEdit, "Enable"}}},
    {kAlarmSwitchSetButton,
     {{kAlarmSwitchCombo, 1}},
     "SetRTCControl(1)",
     "Set RTC Control Success.",
     "Set RTC Control Failed!!!",
     "GetRTCStatus(&)",
     {{kAlarmSwitchEdit, "Enable"}}},
};

class Config3SetTest : public Config3Test, public ::testing::WithParamInterface<SetCase> {};

TEST_P(Config3SetTest, SendsTheGroupsSelectionsAndReportsTheOutcome) {
    showPage();
    finishRefresh();
    // The texts are passed as functions, not values, so that the helper can read them at the
    // moment it needs them, before or after a click.
    ExpectSetButtonOutcome(
        page, GetParam(), [this] { return statusTexts(); }, [this] { return statusLine(); });
}

// GoogleTest requires unique test names, and two cases share kDelaySetButton, so SetCaseName must
// tell cases apart by more than their button.
INSTANTIATE_TEST_SUITE_P(EveryButton, Config3SetTest, ::testing::ValuesIn(kSetCases), SetCaseName);

TEST_F(Config3Test, AlarmSetSendsTheComputersTimeOfDayThenTheAlarmAndStopsWhenTheFirstFails) {
    struct Case {
        const char* failing;  // the call made to fail, or nullptr
        std::vector<std::string> calls;
        const char* outcome;
        std::vector<std::string> alarmEdits;  // hour, minute, second afterwards
    };
    const std::vector<std::string> before{"7", "30", "0"};  // the device's factory alarm
    const Case cases[] = {
        {nullptr,
         {"SetRTCTimer(19,5,42)", "SetAlarmTimer(6,45,15)", "GetAlarmTimer(&,&,&)"},
         "Set Alarm Timer Success.",
         {"6", "45", "15"}},
        {"SetRTCTimer", {"SetRTCTimer(19,5,42)"}, "Set RTC Timer Failed!!!", before},
        {"SetAlarmTimer",
         {"SetRTCTimer(19,5,42)", "SetAlarmTimer(6,45,15)"},
         "Set Alarm Timer Failed!!!",
         before},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing == nullptr ? "none fails" : c.failing);
        QHN5876Sim_Reset();
        ui::headless::Session caseSession;
        caseSession.setLocalTime({2026, 12, 14, 19, 5, 42, 0, 1});
        CQHN5876_UtilityDlg caseDialog;
        ui::SetMainWindow(&caseDialog);
        ui::headless::DialogDriver caseUser(caseSession, caseDialog);
        ui::headless::DialogDriver casePage(caseSession, caseDialog.Page(PageIndex::kConfig3));
        caseUser.open();
        ASSERT_TRUE(caseUser.select(kTabHost, TabOf(PageIndex::kConfig3)));
        ASSERT_TRUE(caseSession.runUntil([&] {
            return TablePageAt(caseDialog, PageIndex::kConfig3).StageCounter() == kConfig3Stages;
        }));
        ASSERT_LT(caseSession.now(), 1000) << "still within the second the clock was set to";
        ASSERT_TRUE(casePage.select(kAlarmHourCombo, 6));
        ASSERT_TRUE(casePage.select(kAlarmMinuteCombo, 45));
        ASSERT_TRUE(casePage.select(kAlarmSecondCombo, 15));
        if (c.failing != nullptr) QHN5876Sim_FailNext(c.failing, 1);

        QHN5876Sim_ClearLog();
        ASSERT_TRUE(casePage.click(kAlarmSetButton));
        EXPECT_EQ(DeviceCalls(), c.calls);
        EXPECT_EQ(caseUser.text(kStatusLineId), c.outcome);
        EXPECT_EQ((std::vector<std::string>{casePage.text(kAlarmHourEdit),
                                            casePage.text(kAlarmMinuteEdit),
                                            casePage.text(kAlarmSecondEdit)}),
                  c.alarmEdits);
        ui::SetMainWindow(nullptr);
    }
}

TEST_F(Config3Test, PowerTypeGetReadsItAndWritesNoOutcome) {
    showPage();
    finishRefresh();
    // Changed after the refresh has ended, so the "12V" below can only come from the button's own
    // read.
    ASSERT_EQ(QHN5876Sim_SetState("PowerType", 3), 1);
    QHN5876Sim_ClearLog();
    ASSERT_TRUE(page.click(kPowerTypeGetButton));
    EXPECT_EQ(DeviceCalls(), std::vector<std::string>{"GetPowerType(&)"});
    EXPECT_EQ(page.text(kPowerTypeEdit), "12V");
    EXPECT_EQ(statusLine(), "");
}

}  // namespace
}  // namespace qhn::device_utility::test
