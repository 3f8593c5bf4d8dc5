// The Config 2 page over the simulated device: its staged refresh on the virtual clock, the texts
// of its getters, the track bars with the number beside them, its Set buttons and the GPI "Get".

#include <map>

#include "config2/config2_template.h"
#include "set_button_case.h"
#include "utility_fixture.h"

namespace qhn::device_utility::test {
namespace {

// One stage for each getter. The fixture waits for this count, and the refresh test below uses it
// as the bound of its getter list, so all three must change together.
constexpr int kConfig2Stages = 12;

// The fifteen edits that show device values, filled by twelve getters: mute, GPO and GPI fill two
// each. An edit added to the page has to be entered here too, or the test of the initial texts and
// the snapshot in statusTexts() will pass over it.
const std::vector<int> kStatusEdits = {
    kBrightnessEdit,  kVolumeEdit,    kGpo1Edit,          kGpo2Edit,        kWakeOnLanEdit,
    kExternal12VEdit, kVideoModeEdit, kAutoBacklightEdit, kSpeakerEdit,     kLineOutEdit,
    kGpi1Edit,        kGpi2Edit,      kHeaterEdit,        kHeaterPowerEdit, kVideoSourceEdit,
};

// PageTest is given the page's index and stage count; the tests then use its page, tab() and
// finishRefresh(). Unlike Config 1, this page has no periodic reads, so no timer has to be stopped
// before calls are compared.
class Config2Test : public PageTest {
  protected:
    Config2Test() : PageTest(PageIndex::kConfig2, kConfig2Stages) {}

    // Shows Config 2 once Config 1 has read its groups; hidden, Config 1 then reads nothing.
    void showPage() {
        open();
        finishConfig1Refresh();
        ASSERT_TRUE(selectTab(PageIndex::kConfig2));
    }
    // A snapshot of the status edits, keyed by their ids, which the Set test hands over so that
    // texts can be compared by edit.
    std::map<int, std::string> statusTexts() const { return textsOf(kStatusEdits); }
};

TEST_F(Config2Test, BeforeTheFirstRefreshOnlyTheLevelsShowTheirNumbers) {
    // open() shows Config 1, so Config 2 exists here but has never been visible, and its controls
    // still have their initial state.
    open();
    for (int edit : kStatusEdits) {
        // These two edits carry the position of the track bar beside them from the start, so they
        // are left out here and checked against their bars below.
        const bool level = edit == kBrightnessEdit || edit == kVolumeEdit;
        if (!level) {
            EXPECT_EQ(page.text(edit), "") << edit;
        }
    }
    struct Bar {
        int trackBar;
        int edit;
        int position;
    };
    for (const Bar& bar :
         {Bar{kBrightnessTrackBar, kBrightnessEdit, 8}, Bar{kVolumeTrackBar, kVolumeEdit, 5}}) {
        const auto& state = page.control(bar.trackBar);
        EXPECT_EQ(state.lower, 0);
        EXPECT_EQ(state.upper, 10);
        EXPECT_EQ(state.pos, bar.position);
        EXPECT_EQ(page.text(bar.edit), std::to_string(bar.position));
    }

    struct Combo {
        int id;
        std::vector<std::string> items;
        int selection;
    };
    const std::vector<std::string> switchItems{"Disable", "Enable"};
    // The order of the items matters, since a Set button sends the index of the selected one:
    // "CVBS2" is item 2 and goes out as SetVideoInputSource(2).
    const Combo combos[] = {
        {kAutoBacklightCombo, switchItems, 0},
        {kSpeakerCombo, {"Unmute", "Mute"}, 0},
        {kLineOutCombo, {"Unmute", "Mute"}, 0},
        {kGpo1Combo, {"Low", "High"}, 1},
        {kGpo2Combo, {"Low", "High"}, 1},
        {kWakeOnLanCombo, switchItems, 0},
        {kExternal12VCombo, switchItems, 0},
        {kHeaterCombo, switchItems, 0},
        {kHeaterPowerCombo, {"Off", "On"}, 0},
        {kVideoModeCombo, {"Auto", "Manu"}, 0},
        {kVideoSourceCombo, {"LVDS", "CVBS1", "CVBS2", "CVBS3"}, 0},
    };
    for (const Combo& c : combos) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(page.control(c.id).items, c.items);
        EXPECT_EQ(page.control(c.id).selection, c.selection);
    }
    EXPECT_EQ(QHN5876Sim_CallCount("GetPanelBrightness"), 0) << "nothing read before shown";
}

// The page reads its groups once, on its first showing. Times are counted from that moment,
// because the refresh of Config 1 has already moved the clock on.
TEST_F(Config2Test, StagedRefreshReadsTwelveGroups100msApartAndNeverAgain) {
    open();
    finishConfig1Refresh();
    QHN5876Sim_ClearLog();
    ASSERT_TRUE(selectTab(PageIndex::kConfig2));
    const std::int64_t shown = session.now();
    std::vector<std::pair<std::int64_t, std::string>> timeline;
    // The last stage comes at 10 + 100 * 11 = 1110 ms; the rest of the 1500 ms would reveal a
    // thirteenth read.
    for (int ms = 0; ms < 1500; ++ms) {
        QHN5876Sim_ClearLog();
        session.advance(1);
        for (const std::string& call : DeviceCalls())
            timeline.emplace_back(session.now() - shown, call);
    }
    const char* getters[] = {
        "GetPanelBrightness(&)",   "GetAutoBacklightStatus(&)", "GetAudioVolume(&)",
        "GetAudioMuteStatus(&,&)", "GetGPOStatus(&,&)",         "GetGPIStatus(&,&)",
        "GetWakeOnLanStatus(&)",   "GetExternal12VStatus(&)",   "GetHeaterStatus(&)",
        "GetHeaterPowerStatus(&)", "GetVideoControlMode(&)",    "GetVideoInputSource(&)",
    };
    std::vector<std::pair<std::int64_t, std::string>> expected;
    // Period 0 is the shortest interval, 10 ms.
    for (int stage = 0; stage < kConfig2Stages; ++stage) {
        expected.emplace_back(10 + 100 * stage, getters[stage]);
    }
    // No sorting is needed: at most one read falls in a millisecond, so the order of the stages is
    // checked as well.
    EXPECT_EQ(timeline, expected);

    ASSERT_TRUE(selectTab(PageIndex::kConfig1));
    ASSERT_TRUE(selectTab(PageIndex::kConfig2));
    QHN5876Sim_ClearLog();
    // 3000 ms is more than twice the length of a staged refresh, so one started again by coming
    // back to the page would show in the log.
    session.advance(3000);
    EXPECT_EQ(DeviceCalls(), std::vector<std::string>{});
}

TEST_F(Config2Test, ValuesAreShownThroughTheirTables) {
    struct Case {
        const char* key;
        std::int32_t value;
        int edit;
        const char* text;
        // 0 means that the row has no track bar to check, so rows for plain edits leave both
        // fields out.
        int trackBar = 0;  // and the position it then stands at
        int position = 0;
    };
    // The level rows go past the range of the bars, 0 to 10. The edit shows the device's number as
    // it is, while the bar stops at its nearest end: 12 gives the text "12" with the bar at 10,
    // and -1 gives "-1" with the bar at 0.
    const Case cases[] = {
        {"PanelBrightness", 0, kBrightnessEdit, "0", kBrightnessTrackBar, 0},
        {"PanelBrightness", 10, kBrightnessEdit, "10", kBrightnessTrackBar, 10},
        {"PanelBrightness", 12, kBrightnessEdit, "12", kBrightnessTrackBar, 10},
        {"PanelBrightness", -1, kBrightnessEdit, "-1", kBrightnessTrackBar, 0},
        {"AudioVolume", 3, kVolumeEdit, "3", kVolumeTrackBar, 3},
        {"AudioVolume", 11, kVolumeEdit, "11", kVolumeTrackBar, 10},
        {"AutoBacklightStatus", 1, kAutoBacklightEdit, "Enable"},
        {"AutoBacklightStatus", 2, kAutoBacklightEdit, "Undefined"},
        {"AudioMuteStatus.0", 1, kSpeakerEdit, "Mute"},
        {"AudioMuteStatus.1", 0, kLineOutEdit, "Unmute"},
        {"AudioMuteStatus.1", 2, kLineOutEdit, "Undefined"},
        {"GPOStatus.0", 0, kGpo1Edit, "Low"},
        {"GPOStatus.1", 1, kGpo2Edit, "High"},
        {"GPIStatus.0", 2, kGpi1Edit, "Undefined"},
        {"GPIStatus.1", 0, kGpi2Edit, "Low"},
        {"WakeOnLanStatus", 1, kWakeOnLanEdit, "Enable"},
        {"External12VStatus", 0, kExternal12VEdit, "Disable"},
        {"HeaterStatus", 1, kHeaterEdit, "Enable"},
        {"HeaterStatus", -1, kHeaterEdit, "Undefined"},
        {"HeaterPowerStatus", 1, kHeaterPowerEdit, "On"},
        {"HeaterPowerStatus", 2, kHeaterPowerEdit, "Undefined"},
        {"VideoControlMode", 1, kVideoModeEdit, "Manu"},
        {"VideoControlMode", 0, kVideoModeEdit, "Auto"},
        {"VideoInputSource", 2, kVideoSourceEdit, "CVBS2"},
        {"VideoInputSource", 3, kVideoSourceEdit, "CVBS3"},
        {"VideoInputSource", 4, kVideoSourceEdit, "Undefined"},
    };
    showPage();
    finishRefresh();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.value));
        ASSERT_EQ(QHN5876Sim_SetState(c.key, c.value), 1);
        // Showing the page again would not read anything, so each row starts the refresh itself.
        // All rows share one window, and the values set by earlier rows stay in the device.
        tab().StartStagedRefresh();
        finishRefresh();
        EXPECT_EQ(page.text(c.edit), c.text);
        if (c.trackBar != 0) {
            EXPECT_EQ(page.control(c.trackBar).pos, c.position);
        }
    }
    // The device's GPO levels are Low and High now; the combos keep what the user had.
    EXPECT_EQ(page.control(kGpo1Combo).selection, 1);
    EXPECT_EQ(page.control(kGpo2Combo).selection, 1);
}

TEST_F(Config2Test, AFailedReadShowsAQuestionMarkInEveryEditOfItsGroup) {
    struct Case {
        const char* getter;
        std::vector<int> edits;
    };
    const Case cases[] = {
        {"GetPanelBrightness", {kBrightnessEdit}},
        {"GetAutoBacklightStatus", {kAutoBacklightEdit}},
        {"GetAudioVolume", {kVolumeEdit}},
        {"GetAudioMuteStatus", {kSpeakerEdit, kLineOutEdit}},
        {"GetGPOStatus", {kGpo1Edit, kGpo2Edit}},
        {"GetGPIStatus", {kGpi1Edit, kGpi2Edit}},
        {"GetWakeOnLanStatus", {kWakeOnLanEdit}},
        {"GetExternal12VStatus", {kExternal12VEdit}},
        {"GetHeaterStatus", {kHeaterEdit}},
        {"GetHeaterPowerStatus", {kHeaterPowerEdit}},
        {"GetVideoControlMode", {kVideoModeEdit}},
        {"GetVideoInputSource", {kVideoSourceEdit}},
    };
    showPage();
    finishRefresh();
    // 3 and 7 differ from the initial positions 8 and 5, so the last checks can tell a bar kept
    // from the last good read from one that never moved or was reset.
    ASSERT_EQ(QHN5876Sim_SetState("PanelBrightness", 3), 1);
    ASSERT_EQ(QHN5876Sim_SetState("AudioVolume", 7), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.getter);
        // This refresh, with every getter working, also replaces the marks of the row before; that
        // is why switching the failure off at the end of the loop needs no refresh after it.
        tab().StartStagedRefresh();
        finishRefresh();
        for (int edit : c.edits) ASSERT_NE(page.text(edit), "?");
        QHN5876Sim_FailAlways(c.getter, 1);
        tab().StartStagedRefresh();
        finishRefresh();
        for (int edit : c.edits) EXPECT_EQ(page.text(edit), "?") << edit;
        QHN5876Sim_FailAlways(c.getter, 0);
    }
    EXPECT_EQ(statusLine(), "") << "a failed read writes no outcome";
    // The bars stay where the last good read put them.
    EXPECT_EQ(page.control(kBrightnessTrackBar).pos, 3);
    EXPECT_EQ(page.control(kVolumeTrackBar).pos, 7);
}

TEST_F(Config2Test, MovingATrackBarChangesOnlyTheNumberBesideIt) {
    struct Bar {
        int trackBar;
        int edit;
        int setButton;
        const char* setter;
    };
    const Bar bars[] = {
        {kBrightnessTrackBar, kBrightnessEdit, kBrightnessSetButton, "SetPanelBrightness"},
        {kVolumeTrackBar, kVolumeEdit, kVolumeSetButton, "SetAudioVolume"},
    };
    showPage();
    finishRefresh();
    for (const Bar& bar : bars) {
        SCOPED_TRACE(bar.setter);
        QHN5876Sim_ClearLog();
        // The positions touch both ends of the range and finish at 2, the value that "Set" must
        // send below.
        for (int position : {9, 10, 0, 1, 2}) {
            ASSERT_TRUE(page.scroll(bar.trackBar, position));
            EXPECT_EQ(page.text(bar.edit), std::to_string(position));
        }
        // Scrolling only rewrites the number; nothing goes to the device until "Set" is pressed.
        EXPECT_EQ(DeviceCalls(), std::vector<std::string>{});

        // "Set" sends where the bar stands, then shows what the device reads back.
        ASSERT_TRUE(page.click(bar.setButton));
        const auto calls = DeviceCalls();
        // Exactly two calls: the setter and the read that follows it.
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0], std::string(bar.setter) + "(2)");
        EXPECT_EQ(page.text(bar.edit), "2");
        EXPECT_EQ(page.control(bar.trackBar).pos, 2);
    }
}

// The rows are built as for Config 1, with the track bar positions as an eighth entry; the two
// level rows leave the combo selections empty and move a bar instead. Groups with two combos
// always send both, so choosing only GPO 2 as Low gives SetGPOControl(1,0), the 1 coming from the
// untouched GPO 1 combo.
const SetCase kSetCases[] = {
    {kBrightnessSetButton,
     {},
     "SetPanelBrightness(3)",
     "Set Brightness success.",
     "Set Brightness failed!!!",
     "GetPanelBrightness(&)",
     {},
     {{kBrightnessTrackBar, 3}}},
    {kVolumeSetButton,
     {},
     "SetAudioVolume(10)",
     "Set Volume success.",
     "Set Volume failed!!!",
     "GetAudioVolume(&)",
     {},
     {{kVolumeTrackBar, 10}}},
    {kGpoSetButton,
     {{kGpo2Combo, 0}},
     "SetGPOControl(1,0)",
     "Set GPO success.",
     "Set GPO failed!!!",
     "GetGPOStatus(&,&)"},
    {kAudioMuteSetButton,
     {{kSpeakerCombo, 1}},
     "SetAudioMuteControl(1,0)",
     "Set Audio Mute success.",
     "Set Audio Mute failed!!!",
     "GetAudioMuteStatus(&,&)"},
    {kAutoBacklightSetButton,
     {{kAutoBacklightCombo, 1}},
     "SetAutoBacklightControl(1)",
     "Set Auto Backlight success.",
     "Set Auto Backlight failed!!!",
     "GetAutoBacklightStatus(&)"},
    {kWakeOnLanSetButton,
     {},
     "SetWakeOnLanControl(0)",
     "Set Wake On Lan Success.",
     "Set Wake On Lan Failed!!!",
     "GetWakeOnLanStatus(&)"},
    {kExternal12VSetButton,
     {{kExternal12VCombo, 1}},
     "SetExternal12VControl(1)",
     "Set External 12V Control Success.",
     "Set External1 2V Control Failed!!!",
     "GetExternal12VStatus(&)"},
    {kHeaterSetButton,
     {{kHeaterCombo, 1}},
     "SetHeaterControl(1)",
     "Set Heater success.",
     "Set Heater failed!!!",
     "GetHeaterStatus(&)"},
    {kHeaterPowerSetButton,
     {{kHeaterPowerCombo, 1}},
     "SetHeaterPowerControl(1)",
     "Set heater power success.",
     "Set heater power failed!!!",
     "GetHeaterPowerStatus(&)"},
    {kVideoModeSetButton,
     {{kVideoModeCombo, 1}},
     "SetVideoControlMode(1)",
     "Set video mode success.",
     "Set video mode failed!!!",
     "GetVideoControlMode(&)"},
    {kVideoSourceSetButton,
     {{kVideoSourceCombo, 2}},
     "SetVideoInputSource(2)",
     "Set video input source success.",
     "Set video input source failed!!!",
     "GetVideoInputSource(&)"},
};

class Config2SetTest : public Config2Test, public ::testing::WithParamInterface<SetCase> {};

TEST_P(Config2SetTest, SendsTheGroupsInputsAndReportsTheOutcome) {
    showPage();
    finishRefresh();
    // The status texts are handed over as a function, so that they can be taken afresh at
    // different moments around the click.
    ExpectSetButtonOutcome(
        page, GetParam(), [this] { return statusTexts(); }, [this] { return statusLine(); });
}

INSTANTIATE_TEST_SUITE_P(EveryButton, Config2SetTest, ::testing::ValuesIn(kSetCases), SetCaseName);

// The inputs can only be read, so their button makes a single getter call and, having set nothing,
// leaves the status line empty.
TEST_F(Config2Test, GpiGetReadsTheInputsAndWritesNoOutcome) {
    showPage();
    finishRefresh();
    // The two inputs get different levels, so that showing them in each other's edit would be
    // noticed.
    ASSERT_EQ(QHN5876Sim_SetState("GPIStatus.0", 1), 1);
    ASSERT_EQ(QHN5876Sim_SetState("GPIStatus.1", 0), 1);
    QHN5876Sim_ClearLog();
    ASSERT_TRUE(page.click(kGpiGetButton));
    EXPECT_EQ(DeviceCalls(), std::vector<std::string>{"GetGPIStatus(&,&)"});
    EXPECT_EQ(page.text(kGpi1Edit), "High");
    EXPECT_EQ(page.text(kGpi2Edit), "Low");
    EXPECT_EQ(statusLine(), "");
}

}  // namespace
}  // namespace qhn::device_utility::test
