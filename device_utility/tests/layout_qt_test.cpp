// The main window opened as a real Qt window over the simulated device, on each page: the window
// and the page look as their templates say, the page fits below the tabs inside the tab control,
// and a screenshot of the filled page is saved.

#include <gtest/gtest.h>

#include <QApplication>

#include "config1/config1_template.h"
#include "device_control/qhn5876_sim_control.h"
#include "page_window_qt.h"
#include "table_page_at.h"

namespace qhn::device_utility::test {
namespace {

TEST(UtilityLayout, Config1FitsItsTemplateAndFills) {
    QHN5876Sim_Reset();
    CheckPageInQtWindow(
        PageIndex::kConfig1, "Config1",
        [](CQHN5876_UtilityDlg& dialog) {
            return TablePageAt(dialog, PageIndex::kConfig1).StageCounter() >= 12;
        },
        [](CQHN5876_UtilityDlg& dialog) {
            EXPECT_EQ(dialog.Page(PageIndex::kConfig1).GetDlgItem(kMcuVersionEdit).GetWindowText(),
                      "QH587R07");
        });
}

}  // namespace
}  // namespace qhn::device_utility::test

int main(int argc, char** argv) {
    // Test discovery runs this program without the tests' environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
