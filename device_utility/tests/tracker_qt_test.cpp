// The Tracker page in a real Qt window, filled from the simulated device by its first showing.

#include <gtest/gtest.h>

#include "device_control/qhn5876_sim_control.h"
#include "page_window_qt.h"
#include "table_page_at.h"
#include "tracker/tracker_template.h"

namespace qhn::device_utility::test {
namespace {

TEST(UtilityLayout, TrackerFitsItsTemplateAndFills) {
    QHN5876Sim_Reset();
    QHN5876Sim_SetText("3GAPN", "fleet.example.net");
    QHN5876Sim_SetText("MachineName", "BUS-17");
    QHN5876Sim_SetText("PhoneNumber.0", "+886912345678");
    QHN5876Sim_SetState("TrackerStatus", 1);
    QHN5876Sim_SetState("TrackerMode", 1);
    QHN5876Sim_SetState("TrackerDelayTime", 90);
    QHN5876Sim_SetState("SMSStatus", 1);
    QHN5876Sim_SetState("SMSCodingType", 1);
    QHN5876Sim_SetText("SMSContent_Unicode", "Vehicle moved \xE2\x80\x94 call the depot");
    CheckPageInQtWindow(
        PageIndex::kTracker, "Tracker",
        [](CQHN5876_UtilityDlg& dialog) {
            return TablePageAt(dialog, PageIndex::kTracker).FirstShowFlag() == 1;
        },
        [](CQHN5876_UtilityDlg& dialog) {
            const TabPage& page = dialog.Page(PageIndex::kTracker);
            EXPECT_EQ(page.GetDlgItem(kTiltAngleStatus).GetWindowTextW(), u"40\u00B0");
            EXPECT_EQ(page.GetDlgItem(kActivationTimeStatus).GetWindowText(), "90 Second");
            EXPECT_EQ(page.Item<ui::ProgressBar>(kProgressBar).GetPos(), 100);
        });
}

}  // namespace
}  // namespace qhn::device_utility::test
