// The main window opened as a real Qt window over the simulated device: the main window's and
// the Config 1 page's controls stand at their template rectangles, the page fits below the tabs
// inside the tab control, every label's text fits, and a screenshot of the filled page is saved.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>
#include <QTimer>
#include <QWindow>
#include <cmath>
#include <filesystem>
#include <functional>

#include "config1_template.h"
#include "qhn5876_sim_control.h"
#include "ui/dialog_core.h"
#include "ui/qt/qt_backend.h"
#include "ui/qt/screenshot.h"
#include "utility_dlg.h"

namespace qhn::device_utility::test {
namespace {

using ui::ControlKind;
using ui::ControlTemplate;

// Pixels of a rectangle given in dialog units of "MS Shell Dlg" 8, whose stand-in is DejaVu Sans.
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
    QRect rect(const ControlTemplate& control) const {
        // A combo box's template height is its dropped list; closed it is 14 units.
        const int height = control.kind == ControlKind::ComboBox ? 14 : control.height;
        return QRect(QPoint(x(control.x), y(control.y)),
                     QPoint(x(control.x + control.width) - 1, y(control.y + height) - 1));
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

// Every control of the dialog at its template rectangle, and every label's text within it.
void expectTemplateLayout(const ui::CDialog& dialog, const DialogUnits& units) {
    QWidget* window = ui::qt::QtBackend::windowOf(*dialog.core());
    const QFontMetrics metrics(window->font());
    for (const ControlTemplate& control : dialog.Template().controls) {
        SCOPED_TRACE(control.id < 0 ? control.text : std::to_string(control.id));
        QWidget* widget = widgetFor(dialog, control);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), units.rect(control));
        EXPECT_TRUE(window->rect().contains(widget->geometry())) << "inside the window";
        if (control.kind == ControlKind::Static) {
            EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(control.text)),
                      widget->width())
                << "the label's text fits its width";
        }
    }
}

TEST(UtilityLayout, MainWindowAndConfig1FitTheirTemplatesAndConfig1Fills) {
    QHN5876Sim_Reset();
    ui::qt::QtBackend backend;
    CQHN5876_UtilityDlg dialog;
    ui::SetMainWindow(&dialog);
    const DialogUnits units;
    TabPage& config1 = dialog.Page(0);
    bool checked = false;

    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [&, poll] {
        QWidget* window = ui::qt::QtBackend::windowOf(*dialog.core());
        if (window == nullptr || window->windowHandle() == nullptr ||
            !window->windowHandle()->isExposed() || config1.StageCounter() < 12) {
            return;
        }
        poll->stop();
        poll->deleteLater();
        checked = true;

        const ui::DialogTemplate& layout = dialog.Template();
        EXPECT_EQ(window->windowTitle().toStdString(), "QHN5876_Utility");
        EXPECT_EQ(window->size(), QSize(units.x(layout.width), units.y(layout.height)));
        expectTemplateLayout(dialog, units);
        expectTemplateLayout(config1, units);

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
        for (const ControlTemplate& control : config1.Template().controls) {
            EXPECT_TRUE(page->rect().contains(widgetFor(config1, control)->geometry()))
                << control.id << " " << control.text;
        }
        EXPECT_EQ(config1.GetDlgItem(kMcuVersionEdit).GetWindowText(), "QH587R07");

        std::filesystem::create_directories(QHN_SCREENSHOT_DIR);
        EXPECT_TRUE(ui::qt::saveScreenshot(
            dialog, std::string(QHN_SCREENSHOT_DIR) + "/QHN5876_Utility_Config1.png"));
        dialog.EndDialog(ui::kIdOk);
    });
    poll->start(20);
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
