// Both builds' layouts opened as real Qt windows: every control at its template rectangle in
// pixels of the dialog font, and a screenshot of each for the record.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "can_update/can_update_sim_control.h"
#include "program_classes.h"
#include "ui_testing/layout_check.h"
#include "ui_testing/qt_backend.h"
#include "ui_testing/screenshot.h"
#include "ui_testing/when_shown.h"

namespace qhn::can_utility::test {
namespace {

using ui::ControlKind;
using ui::ControlTemplate;

// Pixels of a rectangle given in dialog units, from the base units of the font that stands in
// for "MS Shell Dlg" 8: x units are a quarter of the average letter width, y units an eighth of
// the font height.
class DialogUnits {
  public:
    DialogUnits() {
        QFont font("DejaVu Sans");
        font.setPointSize(8);
        const QFontMetrics metrics(font);
        baseX_ = std::lround(
            metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") /
            52.0);
        baseY_ = metrics.height();
    }
    int x(int units) const { return static_cast<int>(std::lround(units * baseX_ / 4.0)); }
    int y(int units) const { return static_cast<int>(std::lround(units * baseY_ / 8.0)); }
    QRect rect(int left, int top, int width, int height) const {
        return QRect(QPoint(x(left), y(top)), QPoint(x(left + width) - 1, y(top + height) - 1));
    }

  private:
    double baseX_ = 0;
    double baseY_ = 0;
};

// The widget of a template control: by id, or for the unnamed labels and frames by their text.
QWidget* widgetFor(const ui::CDialog& dialog, const ControlTemplate& control) {
    if (control.id >= 0) return ui::qt::QtBackend::controlWidgetOf(*dialog.core(), control.id);
    QWidget* window = ui::qt::QtBackend::windowOf(*dialog.core());
    const QString text = QString::fromStdString(control.text);
    for (QLabel* label : window->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (label->text() == text) return label;
    }
    for (QGroupBox* box : window->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) {
        if (box->title() == text) return box;
    }
    return nullptr;
}

TEST(CanUpdateLayouts, EveryControlStandsAtItsTemplateRectangle) {
    struct Case {
        const char* program;
        std::function<std::unique_ptr<CCanUpdateDlg>()> makeDialog;
    };
    const Case cases[] = {
        {"QHN5876_CAN_Update_Utility",
         [] { return std::make_unique<CQHN5876_CAN_Update_UtilityDlg>(); }},
        {"QHN6958_CAN_Update_Utility",
         [] { return std::make_unique<CQHN6958_CAN_Update_UtilityDlg>(); }},
    };
    const DialogUnits units;
    std::filesystem::create_directories(QHN_SCREENSHOT_DIR);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        CAN_Sim_Reset();
        ui::qt::QtBackend backend;
        const std::unique_ptr<CCanUpdateDlg> dialog = c.makeDialog();
        const ui::DialogTemplate& layout = dialog->Template();
        ui::qt::whenShown(*dialog, [&] {
            QWidget* window = ui::qt::QtBackend::windowOf(*dialog->core());
            EXPECT_EQ(window->windowTitle().toStdString(), layout.caption);
            EXPECT_EQ(window->size(), QSize(units.x(layout.width), units.y(layout.height)));
            const QFontMetrics metrics(window->font());
            for (const ControlTemplate& control : layout.controls) {
                SCOPED_TRACE(control.id < 0 ? control.text : std::to_string(control.id));
                QWidget* widget = widgetFor(*dialog, control);
                ASSERT_NE(widget, nullptr);
                // A combo box's template height is its dropped list; closed it is 14 units.
                const int height = control.kind == ControlKind::ComboBox ? 14 : control.height;
                EXPECT_EQ(widget->geometry(),
                          units.rect(control.x, control.y, control.width, height));
                if (control.kind == ControlKind::Static) {
                    EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(control.text)),
                              widget->width())
                        << "the label's text fits its width";
                }
            }
            EXPECT_EQ(ui::qt::layoutFaults(*dialog), std::vector<std::string>{});
            EXPECT_TRUE(ui::qt::saveScreenshot(
                *dialog, std::string(QHN_SCREENSHOT_DIR) + "/" + c.program + ".png"));
        });
        dialog->DoModal();
    }
}

}  // namespace
}  // namespace qhn::can_utility::test

int main(int argc, char** argv) {
    // Test discovery runs this program without the tests' environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
