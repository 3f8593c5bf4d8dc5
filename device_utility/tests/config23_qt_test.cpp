// The Config 2 and Config 3 pages in a real Qt window over the simulated device, filled by their
// staged refresh.

#include <gtest/gtest.h>

#include "config2/config2_template.h"
#include "config3/config3_template.h"
#include "device_control/qhn5876_sim_control.h"
#include "page_window_qt.h"
#include "table_page_at.h"

namespace qhn::device_utility::test {
namespace {

// The device is filled before the window exists, so the staged refresh finds the values on its
// first pass. The first function tells when the page is complete, here after twelve stages; the
// second then checks the texts.
TEST(UtilityLayout, Config2FitsItsTemplateAndFills) {
    QHN5876Sim_Reset();
    // 6 differs from the track bar's initial position 8, so the checks below can hold only after a
    // read.
    QHN5876Sim_SetState("PanelBrightness", 6);
    QHN5876Sim_SetState("AudioMuteStatus.1", 1);
    QHN5876Sim_SetState("VideoInputSource", 2);
    CheckPageInQtWindow(
        PageIndex::kConfig2, "Config2",
        [](CQHN5876_UtilityDlg& dialog) {
            return TablePageAt(dialog, PageIndex::kConfig2).StageCounter() >= 12;
        },
        [](CQHN5876_UtilityDlg& dialog) {
            const TabPage& page = dialog.Page(PageIndex::kConfig2);
            EXPECT_EQ(page.GetDlgItem(kBrightnessEdit).GetWindowText(), "6");
            EXPECT_EQ(page.Item<ui::TrackBar>(kBrightnessTrackBar).GetPos(), 6);
            EXPECT_EQ(page.GetDlgItem(kLineOutEdit).GetWindowText(), "Mute");
            EXPECT_EQ(page.GetDlgItem(kVideoSourceEdit).GetWindowText(), "CVBS2");
        });
}

TEST(UtilityLayout, Config3FitsItsTemplateAndFills) {
    QHN5876Sim_Reset();
    QHN5876Sim_SetState("DelayTimeOption.0", 6);
    QHN5876Sim_SetState("DelayTimeOption.1", 2);
    QHN5876Sim_SetState("RTCStatus", 1);
    CheckPageInQtWindow(
        PageIndex::kConfig3, "Config3",
        [](CQHN5876_UtilityDlg& dialog) {
            // Config 3 is complete after five stages.
            return TablePageAt(dialog, PageIndex::kConfig3).StageCounter() >= 5;
        },
        [](CQHN5876_UtilityDlg& dialog) {
            const TabPage& page = dialog.Page(PageIndex::kConfig3);
            // This test sets no voltage level, so the text shows the state the simulated device
            // has after its reset.
            EXPECT_EQ(page.GetDlgItem(kVoltageLevelEdit).GetWindowText(),
                      "12.0V  11.0V    24.0V   22.0V");
            // The first output of DelayTimeOption, 6, is shown with its unit.
            EXPECT_EQ(page.GetDlgItem(kPowerOffEdit).GetWindowText(), "6 Hours");
            EXPECT_EQ(page.GetDlgItem(kAlarmSwitchEdit).GetWindowText(), "Enable");
        });
}

}  // namespace
}  // namespace qhn::device_utility::test
