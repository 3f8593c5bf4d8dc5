// The device utility on every backend built, over the simulated device: the main window as its
// template says, Config 1 filled by its staged refresh, and with each of the nine pages selected
// in turn, the window and the page laid out as their templates say, the page below the tabs
// inside the tab control, and a picture of the window saved; then the Battery page in alarm.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "config1/config1_template.h"
#include "device_control/qhn5876_sim_control.h"
#include "device_utility/pages/battery/battery_page.h"
#include "device_utility/utility_dlg.h"
#include "table_page_at.h"
#include "ui/application.h"
#include "ui_testing/test_backends.h"
#include "utility_template.h"

namespace qhn::device_utility::test {
namespace {

// Texts whose templates leave no room for them in Tahoma, the Windows shell dialog font (1 to 5
// pixels short, with the next control or the group's frame right beside them); the labels show
// them on one line, cut at the edge.
const std::map<PageIndex, std::set<std::string>> kShortOfRoomOnWindows = {
    {PageIndex::kConfig2, {"Panel Brightness :", "Auto Backlight :"}},
    {PageIndex::kConfig3, {"Startup/Shutdown Startup/Shutdown"}},
    {PageIndex::kGsensor, {"Write G-Sensor Data"}},
    {PageIndex::kIButton, {"iButton Key Index :"}},
    {PageIndex::kTracker,
     {"Machine Name :", "Tracker Mode :", "Activation Time :", "Acceleration Force :",
      "Tilt Angle :"}},
};

std::set<std::string> shortOfRoomOn(PageIndex page) {
    const auto found = kShortOfRoomOnWindows.find(page);
    return found != kShortOfRoomOnWindows.end() ? found->second : std::set<std::string>{};
}

template <typename Backend>
class UtilityLayout : public ::testing::Test {
  protected:
    Backend backend;
};
TYPED_TEST_SUITE(UtilityLayout, ui::TestBackends, ui::TestBackendName);

TYPED_TEST(UtilityLayout, EveryPageLooksAsItsTemplateSays) {
    QHN5876Sim_Reset();
    CQHN5876_UtilityDlg dialog;
    ui::SetMainWindow(&dialog);
    std::filesystem::create_directories(QHN_SCREENSHOT_DIR);
    auto& shown = this->backend;
    std::vector<std::string> faults;
    bool checked = false;
    const auto config1Filled = [&] {
        return TablePageAt(dialog, PageIndex::kConfig1).StageCounter() >= 12;
    };
    shown.runShown(
        dialog,
        [&] {
            checked = true;
            EXPECT_EQ(shown.caption(dialog), "QHN5876_Utility");
            EXPECT_EQ(shown.clientSize(dialog), shown.templateSize(dialog));
            EXPECT_EQ(dialog.Page(PageIndex::kConfig1).GetDlgItem(kMcuVersionEdit).GetWindowText(),
                      "QH587R07");
            for (int i = 0; i < kPageCount; ++i) {
                const PageIndex index = PageAt(i);
                shown.selectTab(dialog, kTabHostId, TabOf(index));
                const std::string page = "page " + std::to_string(i + 1);
                for (const std::string& fault : shown.layoutFaults(dialog)) {
                    faults.push_back(page + ", main window: " + fault);
                }
                for (const std::string& fault :
                     shown.layoutFaults(dialog.Page(index), shortOfRoomOn(index))) {
                    faults.push_back(page + ": " + fault);
                }
                for (const std::string& fault :
                     shown.pageFaults(dialog, kTabHostId, dialog.Page(index))) {
                    faults.push_back(page + ": " + fault);
                }
                EXPECT_TRUE(shown.saveScreenshot(dialog, std::string(QHN_SCREENSHOT_DIR) +
                                                             "/QHN5876_Utility_page" +
                                                             std::to_string(i + 1)));
            }
            // The longest alarm text, which stands over the backup battery's state.
            auto& battery = static_cast<CDialogConfigTab8&>(dialog.Page(PageIndex::kBattery));
            QHN5876Sim_FireBattery(3);
            ASSERT_TRUE(shown.runUntil([&] { return battery.AlarmFlag() == 1; }));
            shown.selectTab(dialog, kTabHostId, TabOf(PageIndex::kBattery));
            for (const std::string& fault : shown.layoutFaults(battery)) {
                faults.push_back("Battery in alarm: " + fault);
            }
            EXPECT_TRUE(shown.saveScreenshot(
                dialog, std::string(QHN_SCREENSHOT_DIR) + "/QHN5876_Utility_battery_alarm"));
        },
        config1Filled);
    ui::SetMainWindow(nullptr);
    EXPECT_TRUE(checked) << "Config 1 never got filled";
    EXPECT_EQ(faults, std::vector<std::string>{});
}

}  // namespace
}  // namespace qhn::device_utility::test
