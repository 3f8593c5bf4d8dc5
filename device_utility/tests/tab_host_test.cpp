// The main window and its tab host: start-up, what showing each page starts, the status line,
// "Save", an unreachable device, and the order of destruction.

#include "utility_fixture.h"

namespace qhn::device_utility::test {
namespace {

using Timers = std::vector<std::pair<int, unsigned>>;

// A timer armed with period 0 runs at the shortest interval.
constexpr unsigned kAtOnce = 10;

TEST_F(UtilityTest, OpensWithNineTabsConfig1ShownAndTheLibraryVersionInTheStatusLine) {
    open();
    const auto& tabs = user.control(kTabHost);
    EXPECT_EQ(tabs.items,
              (std::vector<std::string>{"Config 1", "Config 2", "Config 3", "G-Sensor", "iButton",
                                        "RFID", "Tracker", "Battery", "Event"}));
    EXPECT_EQ(tabs.selection, TabOf(PageIndex::kConfig1));
    for (int tab = 0; tab < kPageCount; ++tab) {
        const TabPage& page = dialog.Page(PageAt(tab));
        EXPECT_EQ(page.Caption(), tabs.items[static_cast<std::size_t>(tab)]) << "tab " << tab;
        EXPECT_EQ(page.IsWindowVisible(), PageAt(tab) == PageIndex::kConfig1) << "tab " << tab;
    }
    EXPECT_TRUE(user.visible(kStatusLineId));
    EXPECT_EQ(statusLine(), "DLL ver : 1.2");
    EXPECT_TRUE(session.messageTexts().empty());
    // The BIOS version is read and the callbacks are registered while the pages are created,
    // before the device is connected.
    const auto calls = DeviceCalls();
    ASSERT_GE(calls.size(), 6u);
    EXPECT_EQ(calls[0].rfind("Get_BIOS_Version(", 0), 0u) << calls[0];
    EXPECT_EQ(std::vector<std::string>(calls.begin() + 1, calls.begin() + 6),
              (std::vector<std::string>{
                  "RegisterBatteryCallBackFunction(&)", "RegisterSystemAlarmCallBackFunction(&)",
                  "RegisterKeyCallBackFunction(&)", "Get_DLL_Version(&,&)", "Connect()"}));
}

TEST_F(UtilityTest, EachPageStartsItsRefreshesWhenShownFirstAndAgain) {
    // Timers of a page right after its first and its second selection: timer 1 (staged refresh)
    // and timer 2 (periodic refresh) with their periods.
    struct Case {
        PageIndex page;
        Timers first;
        Timers second;
    };
    const Case cases[] = {
        {PageIndex::kConfig2, {{1, kAtOnce}}, {}},
        {PageIndex::kConfig3, {{1, kAtOnce}}, {}},
        {PageIndex::kGsensor, {{1, kAtOnce}, {2, 400}}, {{2, 400}}},
        {PageIndex::kIButton, {}, {}},
        {PageIndex::kRfid, {}, {}},
        // The Tracker's own staged refresh has ended within the 2 s.
        {PageIndex::kTracker, {{1, kAtOnce}}, {}},
        {PageIndex::kBattery, {{1, kAtOnce}, {2, 500}}, {{2, 500}}},
        {PageIndex::kEvent, {}, {}},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(TabOf(c.page));
        TabPage& page = dialog.Page(c.page);
        ASSERT_TRUE(selectTab(c.page));
        EXPECT_TRUE(page.IsWindowVisible());
        EXPECT_FALSE(config1().IsWindowVisible());
        EXPECT_EQ(timersOf(c.page), c.first);
        // The Event page has no first-show flag; the Tracker sets its own when its stages end.
        if (c.page != PageIndex::kEvent) {
            EXPECT_EQ(TablePageAt(dialog, c.page).FirstShowFlag(),
                      c.page == PageIndex::kTracker ? 0 : 1);
        }

        // Let the page's timers tick until only the periodic refresh is left, then come back.
        session.advance(2000);
        ASSERT_TRUE(selectTab(PageIndex::kConfig1));
        ASSERT_TRUE(selectTab(c.page));
        const Timers afterSecond = timersOf(c.page);
        EXPECT_EQ(afterSecond, c.second);
        session.advance(2000);
    }
}

TEST_F(UtilityTest, ReturningToConfig1ReadsItsLiveValuesAtOnceWithoutRestartingTheStages) {
    open();
    finishConfig1Refresh();
    ASSERT_TRUE(selectTab(PageIndex::kConfig2));
    session.advance(2000);  // Config 2's staged refresh ends
    QHN5876Sim_ClearLog();
    ASSERT_TRUE(selectTab(PageIndex::kConfig1));
    EXPECT_EQ(timersOf(PageIndex::kConfig1), (Timers{{2, kAtOnce}}));
    session.advance(10);
    const auto calls = DeviceCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0] == "GetSupplyVoltage(&)" || calls[0] == "GetInputFrequency(&)")
        << calls[0];
    EXPECT_EQ(config1().StageCounter(), kConfig1Stages);
}

TEST_F(UtilityTest, ATabChangeEmptiesTheStatusLine) {
    open();
    ASSERT_EQ(statusLine(), "DLL ver : 1.2");
    ASSERT_TRUE(selectTab(PageIndex::kConfig3));
    EXPECT_EQ(statusLine(), "");
}

TEST_F(UtilityTest, SaveWritesTheOutcomeOfTheFlashUpdate) {
    struct Case {
        bool fails;
        const char* text;
    };
    const Case cases[] = {{false, "Update Flash Success."}, {true, "Update Flash Failed!!!"}};
    open();
    for (const Case& c : cases) {
        QHN5876Sim_FailNext("SetFlashUpdate", c.fails ? 1 : 0);
        ASSERT_TRUE(user.click(kSaveButtonId));
        EXPECT_EQ(statusLine(), c.text);
    }
    EXPECT_EQ(QHN5876Sim_CallCount("SetFlashUpdate"), 2);
}

TEST_F(UtilityTest, UnreachableDeviceShowsOneBoxAndEveryValueAsUnknown) {
    QHN5876Sim_SetReachable(0);
    open();
    EXPECT_EQ(session.messageTexts(), std::vector<std::string>{"Connect to device failed!!!"});
    EXPECT_EQ(session.shown().at(0).caption, ui::AppTitle());
    finishConfig1Refresh();
    session.advance(500);
    for (const ui::ControlTemplate& control : config1().Template().controls) {
        // The BIOS version comes from the computer itself, not from the device.
        if (control.kind != ui::ControlKind::Edit || control.id == kBiosVersionEdit) continue;
        const std::string expected = control.id == kInputFrequencyEdit ? "? Hz" : "?";
        EXPECT_EQ(page1.text(control.id), expected) << control.id;
    }
    // The program goes on: the pages keep running and no further box comes.
    ASSERT_TRUE(selectTab(PageIndex::kConfig2));
    session.advance(2000);
    EXPECT_EQ(session.messageTexts().size(), 1u);
}

TEST_F(UtilityTest, ClosingDisconnectsOnceAndStopsEveryPageTimer) {
    open();
    ASSERT_TRUE(selectTab(PageIndex::kBattery));  // both timers running
    session.advance(300);
    user.pressEscape();
    EXPECT_FALSE(user.isOpen());
    EXPECT_EQ(QHN5876Sim_CallCount("Disconnect"), 1);
    for (int tab = 0; tab < kPageCount; ++tab) {
        EXPECT_TRUE(timersOf(PageAt(tab)).empty()) << "tab " << tab;
    }
}

}  // namespace
}  // namespace qhn::device_utility::test
