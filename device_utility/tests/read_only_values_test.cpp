// The values that the pages show and a profile reports: the same text in both, from the one
// description of the device's settings.

#include "battery/battery_template.h"
#include "config3/config3_template.h"
#include "device_settings/settings_transfer.h"
#include "text/utf_conversion.h"
#include "utility_fixture.h"

namespace qhn::device_utility::test {
namespace {

// Sets a value in the simulated device, then gets its text by two routes: the page's own button
// and edit, and ReadKeys as a profile does. The two texts are compared with each other, not with a
// literal, so a change of wording in the shared description needs no change here.
TEST_F(UtilityTest, ReadOnlyValuesReadInAProfileAsTheirPagesShowThem) {
    // A page, the button that reads the value again, and the value's edit.
    struct Case {
        const char* state;
        // Each value is set and compared in turn, so one row can cover several texts of the same
        // setting, such as a positive and a negative temperature.
        std::vector<std::int32_t> values;
        const char* key;
        PageIndex page;
        int button;
        int edit;
    };
    // For example, the SupplyVoltage row sets 12600, clicks the system information button,
    // compares info.input_voltage with the input voltage edit, then repeats this with 5000.
    const Case cases[] = {
        {"MCUVersion",
         {7},
         "info.mcu_version",
         PageIndex::kConfig1,
         kSystemInfoUpdateButton,
         kMcuVersionEdit},
        {"HWVersion",
         {2, 26},
         "info.hardware_revision",
         PageIndex::kConfig1,
         kSystemInfoUpdateButton,
         kHardwareVersionEdit},
        {"IgnitionStatus",
         {0, 1},
         "info.ignition",
         PageIndex::kConfig1,
         kSystemInfoUpdateButton,
         kIgnitionEdit},
        {"SupplyVoltage",
         {12600, 5000},
         "info.input_voltage",
         PageIndex::kConfig1,
         kSystemInfoUpdateButton,
         kInputVoltageEdit},
        {"InputFrequency",
         {50},
         "info.input_frequency",
         PageIndex::kConfig1,
         kSystemInfoUpdateButton,
         kInputFrequencyEdit},
        {"IOBoardID",
         {0, 1},
         "info.io_board",
         PageIndex::kConfig1,
         kSystemInfoUpdateButton,
         kIoBoardEdit},
        {"PowerType",
         {0, 1, 2, 3},
         "info.power_type",
         PageIndex::kConfig3,
         kPowerTypeGetButton,
         kPowerTypeEdit},
        {"BackupBatteryStatus",
         {0, 1, 2, 3, 4},
         "battery.backup",
         PageIndex::kBattery,
         kBatteryUpdateButton,
         kBackupBatteryEdit},
        {"SmartBatteryVoltage",
         {12600},
         "battery.voltage",
         PageIndex::kBattery,
         kBatteryUpdateButton,
         kSmartVoltageEdit},
        {"SmartBatteryTemperature",
         {35, -12},
         "battery.temperature",
         PageIndex::kBattery,
         kBatteryUpdateButton,
         kSmartTemperatureEdit},
        {"SmartBatteryCapacity",
         {85},
         "battery.capacity",
         PageIndex::kBattery,
         kBatteryUpdateButton,
         kSmartCapacityEdit},
    };
    open();
    for (const Case& c : cases) {
        ASSERT_TRUE(selectTab(c.page));
        ui::headless::DialogDriver page(session, dialog.Page(c.page));
        for (std::int32_t value : c.values) {
            // Names the case in a failure message, for example "SupplyVoltage = 5000".
            SCOPED_TRACE(std::string(c.state) + " = " + std::to_string(value));
            // The state has to change before the click, because the click is what makes the page
            // read it again. A failed ASSERT here ends the whole test, so later rows are not
            // tried.
            ASSERT_EQ(QHN5876Sim_SetState(c.state, value), 1);
            ASSERT_TRUE(page.click(c.button));
            const std::vector<device_settings::ExportedValue> read =
                device_settings::ReadKeys({c.key});
            // Guards read[0] below. If the key yields no value, its reason text is compared
            // instead, so the page has to show that same text.
            ASSERT_EQ(read.size(), 1u);
            // The profile's text is UTF-8; the temperature shows as wide text.
            EXPECT_EQ(text::utf16Keeping(read[0].value.value_or(read[0].reason)),
                      page.wideText(c.edit));
        }
    }
}

}  // namespace
}  // namespace qhn::device_utility::test
