// Both builds' main dialogs in real Qt windows: every control at its template rectangle, and a
// picture of each window saved under the build tree.
#include <gtest/gtest.h>

#include <QApplication>
#include <QRect>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fake_mcu_update.h"
#include "mcu_update_utility/program_classes.h"
#include "ui_testing/layout_check.h"
#include "ui_testing/qt_backend.h"
#include "ui_testing/screenshot.h"
#include "ui_testing/when_shown.h"

namespace qhn::mcu_utility::test {
namespace {

// QRect takes a width and a height here, not a right and a bottom edge, so the sizes are computed
// from the edges first.
QRect toQRect(const ui::Rect& rect) {
    return QRect(rect.left, rect.top, rect.width(), rect.height());
}

struct BuildCase {
    const char* program;
    std::function<std::unique_ptr<CMcuUpdateDlg>()> makeDialog;
};

// The library and the Qt backend are members, so both exist before a test body creates its dialog
// and outlive it.
class QtLayout : public ::testing::TestWithParam<BuildCase> {
  protected:
    fake::FakeMcuUpdate library;
    ui::qt::QtBackend backend;
};

TEST_P(QtLayout, ControlsStandAtTheirTemplateRectangles) {
    const std::unique_ptr<CMcuUpdateDlg> dialog = GetParam().makeDialog();
    const ui::DialogTemplate& layout = dialog->Template();
    // The expectations run inside a callback, so without this flag a window that never appeared
    // would let the test pass with nothing examined.
    bool checked = false;
    ui::qt::whenShown(*dialog, [&] {
        const QWidget& window = *ui::qt::QtBackend::windowOf(*dialog->core());
        checked = true;
        EXPECT_EQ(window.size(),
                  toQRect(dialog->MapDialogRect({0, 0, layout.width, layout.height})).size());
        EXPECT_EQ(window.windowTitle().toStdString(), GetParam().program);
        for (const ui::ControlTemplate& control : layout.controls) {
            SCOPED_TRACE("control " + std::to_string(control.id) + " \"" + control.text + "\"");
            // MapDialogRect takes edges in template units and gives pixels, so the far edges are
            // sums: a control at x 10 with width 50 is passed as left 10, right 60.
            const QRect expected = toQRect(dialog->MapDialogRect(
                {control.x, control.y, control.x + control.width, control.y + control.height}));
            if (control.id >= 0) {
                QWidget* widget = ui::qt::QtBackend::controlWidgetOf(*dialog->core(), control.id);
                // A fatal assertion leaves only this callback, which is enough to keep the next
                // line from using a null widget. The remaining controls and the screenshot are
                // then skipped.
                ASSERT_NE(widget, nullptr);
                EXPECT_EQ(widget->geometry(), expected);
            } else {
                // Labels and the group box have no id: one of the window's widgets stands there.
                bool found = false;
                for (const QWidget* child : window.findChildren<QWidget*>()) {
                    // Several widgets may share a rectangle and one match is enough; this shows
                    // that something stands there, not which control it is.
                    found = found || child->geometry() == expected;
                }
                EXPECT_TRUE(found);
            }
        }
        EXPECT_EQ(ui::qt::layoutFaults(*dialog), std::vector<std::string>{});
        const std::filesystem::path directory(QHN_SCREENSHOT_DIR);
        // Creating a directory that already exists is not an error, so both builds can save into
        // the same one.
        std::filesystem::create_directories(directory);
        EXPECT_TRUE(ui::qt::saveScreenshot(
            *dialog, (directory / (std::string(GetParam().program) + ".png")).string()));
    });
    // The callback is registered before this call because DoModal runs the dialog, and the checks
    // with it.
    dialog->DoModal();
    EXPECT_TRUE(checked) << "the window was shown";
}

INSTANTIATE_TEST_SUITE_P(
    Builds, QtLayout,
    ::testing::Values(BuildCase{"QHN6958_MCU_Update_Utility",
                                [] { return std::make_unique<CQHN6958_MCU_Update_UtilityDlg>(); }},
                      BuildCase{"QHN5876_MCU_Update_Utility",
                                [] { return std::make_unique<CQHN5876_MCU_Update_UtilityDlg>(); }}),
    [](const ::testing::TestParamInfo<BuildCase>& testCase) {
        // The program name contains only letters, digits and underscores, as a test name suffix
        // must.
        return std::string(testCase.param.program);
    });

}  // namespace
}  // namespace qhn::mcu_utility::test

int main(int argc, char** argv) {
    // Test discovery runs this program without the test's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt chooses its platform plugin when this object is constructed, so the variable has to be
    // set earlier. Widgets need the object to exist, so it also comes before the tests run.
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
