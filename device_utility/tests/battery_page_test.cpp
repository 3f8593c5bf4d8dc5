// The Battery page over the simulated device: its four values in the staged refresh and in
// rotation, their texts, "Update", and the battery alarm that the device reports from its own
// thread, with "Clear".

#include "device_utility/pages/battery/battery_page.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "battery/battery_template.h"
#include "utility_fixture.h"

namespace qhn::device_utility::test {
namespace {

constexpr const char* kBackupRead = "GetBackupBatteryStatus(&)";
constexpr const char* kVoltageRead = "GetSmartBatteryVoltage(&)";
constexpr const char* kTemperatureRead = "GetSmartBatteryTemperature(&)";
constexpr const char* kCapacityRead = "GetSmartBatteryCapacity(&)";

class BatteryTest : public UtilityTest {
  protected:
    CDialogConfigTab8& page() {
        return static_cast<CDialogConfigTab8&>(dialog.Page(PageIndex::kBattery));
    }
    // Opens the window on the Battery page and lets its staged refresh end.
    void openOnBattery() {
        open();
        ASSERT_TRUE(selectTab(PageIndex::kBattery));
        ASSERT_TRUE(session.runUntil([&] { return page().StageCounter() == 4; }));
    }
    // Fires the battery alarm from the library's thread and lets the UI thread take it.
    void fireAlarm(std::uint8_t code) {
        QHN5876Sim_FireBattery(code);
        QHN5876Sim_WaitCallbacksDelivered();
        session.pump();
    }
    bool inAlarm() {
        return battery.visible(kBatteryAlarmEdit) && !battery.visible(kBackupBatteryEdit) &&
               battery.visible(kBatteryClearButton) && page().AlarmFlag() == 1;
    }
    bool normal() {
        return !battery.visible(kBatteryAlarmEdit) && battery.visible(kBackupBatteryEdit) &&
               !battery.visible(kBatteryClearButton) && page().AlarmFlag() == 0;
    }
    std::u16string temperature() {
        return page().GetDlgItem(kSmartTemperatureEdit).GetWindowTextW();
    }

    ui::headless::DialogDriver battery{session, dialog.Page(PageIndex::kBattery)};
};

TEST_F(BatteryTest, StagesReadTheFourValues100msApartThenOnePerTickInRotation) {
    open();
    finishConfig1Refresh();
    ASSERT_TRUE(selectTab(PageIndex::kBattery));
    std::vector<std::pair<std::int64_t, std::string>> timeline;
    const std::int64_t start = session.now();
    for (int ms = 0; ms < 1400; ++ms) {
        QHN5876Sim_ClearLog();
        session.advance(1);
        for (const std::string& call : DeviceCalls())
            timeline.emplace_back(session.now() - start, call);
    }
    // The host arms the periodic refresh at 500 ms, the page re-arms it at 200 ms.
    const std::vector<std::pair<std::int64_t, std::string>> expected = {
        {10, kBackupRead},       {110, kVoltageRead},   {210, kTemperatureRead},
        {310, kCapacityRead},    {500, kBackupRead},    {700, kVoltageRead},
        {900, kTemperatureRead}, {1100, kCapacityRead}, {1300, kBackupRead},
    };
    EXPECT_EQ(timeline, expected);
}

TEST_F(BatteryTest, UpdateShowsEachValueThroughItsTextOrTheFailureMark) {
    struct Case {
        const char* key;
        std::int32_t value;
        int edit;
        std::u16string text;
    };
    const Case cases[] = {
        {"BackupBatteryStatus", 0, kBackupBatteryEdit, u"N/A"},
        {"BackupBatteryStatus", 1, kBackupBatteryEdit, u"Charge Finish."},
        {"BackupBatteryStatus", 2, kBackupBatteryEdit, u"Charge Now."},
        {"BackupBatteryStatus", 3, kBackupBatteryEdit, u"Discharge Now."},
        {"BackupBatteryStatus", 4, kBackupBatteryEdit, u"Charge Stop."},
        {"BackupBatteryStatus", 5, kBackupBatteryEdit, u"Undefined"},
        {"BackupBatteryStatus", -1, kBackupBatteryEdit, u"Undefined"},
        {"SmartBatteryVoltage", 12600, kSmartVoltageEdit, u"12.6 V"},
        {"SmartBatteryVoltage", 11840, kSmartVoltageEdit, u"11.8 V"},
        {"SmartBatteryTemperature", 35, kSmartTemperatureEdit, u"35\u00B0C"},
        {"SmartBatteryTemperature", -12, kSmartTemperatureEdit, u"-12\u00B0C"},
        {"SmartBatteryCapacity", 85, kSmartCapacityEdit, u"85"},
    };
    openOnBattery();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value));
        ASSERT_TRUE(QHN5876Sim_SetState(c.key, c.value));
        QHN5876Sim_ClearLog();
        ASSERT_TRUE(battery.click(kBatteryUpdateButton));
        EXPECT_EQ(DeviceCalls(), (std::vector<std::string>{kBackupRead, kVoltageRead,
                                                           kTemperatureRead, kCapacityRead}));
        EXPECT_EQ(page().GetDlgItem(c.edit).GetWindowTextW(), c.text);
    }

    QHN5876Sim_FailAlways(nullptr, 1);
    ASSERT_TRUE(battery.click(kBatteryUpdateButton));
    for (int edit :
         {kBackupBatteryEdit, kSmartVoltageEdit, kSmartTemperatureEdit, kSmartCapacityEdit}) {
        EXPECT_EQ(battery.text(edit), "?") << edit;
    }
}

TEST_F(BatteryTest, AlarmCodesChooseTheTextOrKeepThePreviousOne) {
    // Codes in the order they come, and the alarm text after each.
    const std::pair<std::uint8_t, const char*> sequence[] = {
        {0, "Low battery"},  // nothing came before: the text set up with the page
        {2, "Over Temperature"},
        {4, "Over Temperature"},
        {3, "Low battery & Over Temperature"},
        {255, "Low battery & Over Temperature"},
        {1, "Low battery"},
    };
    openOnBattery();
    EXPECT_TRUE(normal());
    for (const auto& [code, text] : sequence) {
        SCOPED_TRACE(static_cast<int>(code));
        fireAlarm(code);
        EXPECT_TRUE(inAlarm());
        EXPECT_EQ(battery.text(kBatteryAlarmEdit), text);
    }
    EXPECT_EQ(battery.control(kBatteryAlarmEdit).textColor, (ui::Rgb{255, 0, 0}));
}

TEST_F(BatteryTest, DuringAnAlarmTheRotationSkipsTheBackupStateUntilClear) {
    QHN5876Sim_SetState("BackupBatteryStatus", 2);
    openOnBattery();
    fireAlarm(1);
    QHN5876Sim_SetState("BackupBatteryStatus", 3);
    QHN5876Sim_SetState("SmartBatteryCapacity", 40);
    QHN5876Sim_ClearLog();
    session.advance(2000);
    const auto calls = DeviceCalls();
    EXPECT_EQ(CountCalls(calls, "GetBackupBatteryStatus"), 0);
    EXPECT_GT(CountCalls(calls, "GetSmartBatteryCapacity"), 0);
    EXPECT_EQ(battery.text(kSmartCapacityEdit), "40");
    EXPECT_EQ(battery.text(kBackupBatteryEdit), "Charge Now.") << "stays as last read";

    // The alarm survives a change of page.
    ASSERT_TRUE(selectTab(PageIndex::kConfig1));
    ASSERT_TRUE(selectTab(PageIndex::kBattery));
    EXPECT_TRUE(inAlarm());

    QHN5876Sim_ClearLog();
    ASSERT_TRUE(battery.click(kBatteryClearButton));
    EXPECT_TRUE(normal());
    EXPECT_EQ(DeviceCalls(), std::vector<std::string>{kBackupRead});
    EXPECT_EQ(battery.text(kBackupBatteryEdit), "Discharge Now.");
}

// The library's thread delivers the alarm while "Clear" waits in its read of the backup state:
// the alarm comes after the acknowledgement and stays shown.
TEST_F(BatteryTest, AnAlarmArrivingDuringClearIsNotLost) {
    openOnBattery();
    fireAlarm(1);
    const std::int32_t readsBefore = QHN5876Sim_CallCount("GetBackupBatteryStatus");
    QHN5876Sim_SetLatency("GetBackupBatteryStatus", 300);
    std::thread device([readsBefore] {
        while (QHN5876Sim_CallCount("GetBackupBatteryStatus") == readsBefore) {
            std::this_thread::yield();
        }
        QHN5876Sim_FireBattery(2);
        QHN5876Sim_WaitCallbacksDelivered();
    });
    ASSERT_TRUE(battery.click(kBatteryClearButton));
    device.join();
    session.pump();
    EXPECT_TRUE(inAlarm());
    EXPECT_EQ(battery.text(kBatteryAlarmEdit), "Over Temperature");
    QHN5876Sim_ClearLog();
    session.advance(1000);
    EXPECT_EQ(CountCalls(DeviceCalls(), "GetBackupBatteryStatus"), 0);
}

// Battery and system alarms fired without pause while the window closes: the library is
// disconnected while a callback may be under way, and none reaches a page once it is gone.
TEST_F(BatteryTest, AlarmsDuringDestructionNeitherBlockNorReachTheGonePage) {
    openOnBattery();
    std::atomic<bool> firing{true};
    std::thread device([&] {
        while (firing) {
            QHN5876Sim_FireBattery(1);
            QHN5876Sim_FireSystemAlarm(0x01);
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    });
    session.advance(50);
    user.pressEscape();
    firing = false;
    device.join();
    ASSERT_FALSE(user.isOpen());
    EXPECT_EQ(QHN5876Sim_CallCount("Disconnect"), 1);
    EXPECT_EQ(session.pump(), 0) << "nothing left posted for the gone window";
}

}  // namespace
}  // namespace qhn::device_utility::test
