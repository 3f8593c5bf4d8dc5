/*
 * Shows one page of the utility dialog in a real Qt window and examines it while that window is
 * running. DoModal blocks until the window closes, so the work is handed to whenShown beforehand
 * as two callbacks: one selects the tab and asks the caller whether the page is ready, the other
 * checks the layout and saves the picture. Both capture the function's locals by reference, which
 * works because DoModal returns before those locals go away.
 */
#include "page_window_qt.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTabBar>
#include <QWidget>
#include <filesystem>
#include <vector>

#include "ui/application.h"
#include "ui_testing/layout_check.h"
#include "ui_testing/qt_backend.h"
#include "ui_testing/screenshot.h"
#include "ui_testing/when_shown.h"

namespace qhn::device_utility::test {

namespace {

constexpr int kTabHostId = 1000;

}  // namespace

void CheckPageInQtWindow(PageIndex index, const std::string& name,
                         const std::function<bool(CQHN5876_UtilityDlg&)>& ready,
                         const std::function<void(CQHN5876_UtilityDlg&)>& check) {
    // Declared before the dialog, so it is destroyed after it.
    ui::qt::QtBackend backend;
    CQHN5876_UtilityDlg dialog;
    ui::SetMainWindow(&dialog);
    TabPage& page = dialog.Page(index);
    bool selected = false;
    bool checked = false;

    // Serves as the wait condition and may run repeatedly; the flag keeps the tab change to the
    // first call.
    const auto selectThenWait = [&] {
        if (!selected) {
            QWidget* tabs = ui::qt::QtBackend::controlWidgetOf(*dialog.core(), kTabHostId);
            tabs->findChild<QTabBar*>()->setCurrentIndex(TabOf(index));
            selected = true;
        }
        return ready(dialog);
    };
    const auto checkAndSave = [&] {
        // Set first, so the final expectation reports only whether the page got ready, whatever
        // the checks below find.
        checked = true;
        // Qt lays out item views a moment after their rows change (their scroll bars, for one):
        // let that happen first, as it does before a person sees the page.
        QCoreApplication::processEvents();
        const ui::DialogTemplate& layout = dialog.Template();
        QWidget* window = ui::qt::QtBackend::windowOf(*dialog.core());
        EXPECT_EQ(window->windowTitle().toStdString(), "QHN5876_Utility");
        const ui::Rect size = dialog.MapDialogRect({0, 0, layout.width, layout.height});
        EXPECT_EQ(ui::qt::QtBackend::clientAreaOf(*dialog.core())->size(),
                  QSize(size.width(), size.height()));
        // Controls at their template rectangles, texts that fit, group frames in place.
        EXPECT_EQ(ui::qt::layoutFaults(dialog), std::vector<std::string>{});
        EXPECT_EQ(ui::qt::layoutFaults(page), std::vector<std::string>{});
        EXPECT_EQ(ui::qt::pagePlacementFaults(dialog, kTabHostId, page),
                  std::vector<std::string>{});
        // The header defaults this to an empty function, and calling one would throw.
        if (check) check(dialog);

        std::filesystem::create_directories(QHN_SCREENSHOT_DIR);
        EXPECT_TRUE(ui::qt::saveScreenshot(
            dialog, std::string(QHN_SCREENSHOT_DIR) + "/QHN5876_Utility_" + name + ".png"));
    };
    ui::qt::whenShown(dialog, checkAndSave, selectThenWait);
    dialog.DoModal();
    // The dialog is a local, so the global pointer to it is cleared before it is destroyed.
    ui::SetMainWindow(nullptr);
    EXPECT_TRUE(checked) << name << " never got ready";
}

}  // namespace qhn::device_utility::test
