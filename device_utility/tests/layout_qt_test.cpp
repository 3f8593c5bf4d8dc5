// The main window opened as a real Qt window over the simulated device: the main window and the
// Config 1 page look as their templates say, the page fits below the tabs inside the tab control,
// and a screenshot of the filled page is saved.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTabBar>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "config1_template.h"
#include "qhn5876_sim_control.h"
#include "ui/dialog_core.h"
#include "ui/qt/layout_check.h"
#include "ui/qt/qt_backend.h"
#include "ui/qt/screenshot.h"
#include "ui/qt/when_shown.h"
#include "utility_dlg.h"

namespace qhn::device_utility::test {
namespace {

TEST(UtilityLayout, MainWindowAndConfig1FitTheirTemplatesAndConfig1Fills) {
    QHN5876Sim_Reset();
    ui::qt::QtBackend backend;
    CQHN5876_UtilityDlg dialog;
    ui::SetMainWindow(&dialog);
    TabPage& config1 = dialog.Page(0);
    bool checked = false;

    const auto check = [&] {
        QWidget* window = ui::qt::QtBackend::windowOf(*dialog.core());
        checked = true;

        const ui::DialogTemplate& layout = dialog.Template();
        EXPECT_EQ(window->windowTitle().toStdString(), "QHN5876_Utility");
        const ui::Rect size = dialog.MapDialogRect({0, 0, layout.width, layout.height});
        EXPECT_EQ(window->size(), QSize(size.width(), size.height()));
        // Controls at their template rectangles, texts that fit, group frames in place.
        EXPECT_EQ(ui::qt::layoutFaults(dialog), std::vector<std::string>{});
        EXPECT_EQ(ui::qt::layoutFaults(config1), std::vector<std::string>{});

        // The page stands inside the tab control, below the row of tabs.
        QWidget* tabs = ui::qt::QtBackend::controlWidgetOf(*dialog.core(), 1000);
        QWidget* page = ui::qt::QtBackend::windowOf(*config1.core());
        ASSERT_NE(tabs, nullptr);
        EXPECT_TRUE(page->isVisible());
        EXPECT_TRUE(tabs->rect().contains(page->geometry()));
        const QTabBar* bar = tabs->findChild<QTabBar*>();
        ASSERT_NE(bar, nullptr);
        EXPECT_LE(bar->geometry().bottom(), page->geometry().top());
        // The filled page's controls are not cut off by the page area.
        for (const QWidget* control : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            EXPECT_TRUE(page->rect().contains(control->geometry()))
                << control->metaObject()->className();
        }
        EXPECT_EQ(config1.GetDlgItem(kMcuVersionEdit).GetWindowText(), "QH587R07");

        std::filesystem::create_directories(QHN_SCREENSHOT_DIR);
        EXPECT_TRUE(ui::qt::saveScreenshot(
            dialog, std::string(QHN_SCREENSHOT_DIR) + "/QHN5876_Utility_Config1.png"));
    };
    // Checked once the staged refresh has filled Config 1.
    ui::qt::whenShown(dialog, check, [&] { return config1.StageCounter() >= 12; });
    dialog.DoModal();
    ui::SetMainWindow(nullptr);
    EXPECT_TRUE(checked);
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
