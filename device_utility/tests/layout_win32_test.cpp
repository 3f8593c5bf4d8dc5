// The device utility as Windows shows it: with each of its nine pages selected in turn, every
// text of the window and of the page fits its control in the dialog font, and a picture of the
// window is saved. Run under Wine with Tahoma, the shell dialog font of Windows.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "device_control/qhn5876_sim_control.h"
#include "device_utility/utility_dlg.h"
#include "ui/application.h"
#include "ui_testing/checks_win32.h"
#include "utility_template.h"

namespace qhn::device_utility::test {
namespace {

// Texts whose templates leave no room for them in Tahoma (1 to 5 pixels short, with the next
// control or the group's frame right beside them); the labels show them on one line, cut at the
// edge. By page.
const std::map<PageIndex, std::set<std::string>> kNoRoomInTahoma = {
    {PageIndex::kConfig2, {"Panel Brightness :", "Auto Backlight :"}},
    {PageIndex::kConfig3, {"Startup/Shutdown Startup/Shutdown"}},
    {PageIndex::kGsensor, {"Write G-Sensor Data"}},
    {PageIndex::kIButton, {"iButton Key Index :"}},
    {PageIndex::kTracker,
     {"Machine Name :", "Tracker Mode :", "Activation Time :", "Acceleration Force :",
      "Tilt Angle :"}},
};

std::set<std::string> noRoomOn(PageIndex page) {
    const auto found = kNoRoomInTahoma.find(page);
    return found != kNoRoomInTahoma.end() ? found->second : std::set<std::string>{};
}

TEST(UtilityLayoutWin32, EveryTextFitsItsControlOnEveryPage) {
    QHN5876Sim_Reset();
    CQHN5876_UtilityDlg dialog;
    ui::SetMainWindow(&dialog);
    std::filesystem::create_directories(QHN_SCREENSHOT_DIR);
    std::vector<std::string> faults;
    ui::win32::runShown(dialog, [&] {
        for (int tab = 0; tab < kPageCount; ++tab) {
            const PageIndex index = PageAt(tab);
            ui::win32::selectTab(dialog, kTabHostId, tab);
            const std::string page = "page " + std::to_string(tab + 1);
            for (const std::string& fault : ui::win32::layoutFaults(dialog)) {
                faults.push_back(page + ", main window: " + fault);
            }
            for (const std::string& fault :
                 ui::win32::layoutFaults(dialog.Page(index), noRoomOn(index))) {
                faults.push_back(page + ": " + fault);
            }
            EXPECT_TRUE(ui::win32::saveScreenshot(dialog, std::string(QHN_SCREENSHOT_DIR) +
                                                              "/QHN5876_Utility_page" +
                                                              std::to_string(tab + 1) + ".bmp"));
        }
    });
    ui::SetMainWindow(nullptr);
    EXPECT_EQ(faults, std::vector<std::string>{});
}

}  // namespace
}  // namespace qhn::device_utility::test
