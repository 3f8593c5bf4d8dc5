/*
 * Runs dialogs on the Qt Widgets backend and compares the resulting widgets, fonts, filters and
 * files with what the templates and the Windows-style calls ask for. DoModal blocks its caller, so
 * a test hands its check to runModalWith, which starts it from a timer inside the modal loop and
 * then ends the dialog. A check that opens a box or file dialog blocks as well, so
 * whenModalAppears has to be armed first to answer it. The font and filter tests need no dialog
 * and call the conversion functions directly.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <cmath>
#include <cstdio>

#include "dialog_core.h"
#include "qt/dialog_font.h"
#include "qt/file_filter.h"
#include "qt/widgets_backend.h"
#include "test_dialog.h"
#include "ui/application.h"
#include "ui_testing/screenshot.h"

namespace qhn::ui {
namespace {

using testing::TestDialog;

// Positions and sizes are in dialog units, not pixels. The combo box's 418 units include its
// drop-down list, while closed it takes 14. Controls with id -1 cannot be told apart by id, so the
// geometry test passes over them.
const DialogTemplate kSample{
    102,
    "Sample",
    325,
    124,
    "MS Shell Dlg",
    8,
    DialogStyle::Caption | DialogStyle::SystemMenu | DialogStyle::MinimizeBox,
    {
        {-1, ControlKind::Static, "File Name :", 7, 9, 36, 8},
        {1000, ControlKind::Edit, "", 45, 7, 241, 14, Style::AutoHScroll},
        {1001, ControlKind::PushButton, "...", 291, 7, 25, 14},
        {1004, ControlKind::ProgressBar, "", 69, 48, 175, 6},
        {1007, ControlKind::Static, "0%", 248, 46, 19, 8, Style::RightAlign},
        {1010, ControlKind::PushButton, "Update", 272, 45, 46, 38},
        {1011, ControlKind::CheckBox, "Check MCU code after successful upgrade.", 15, 101, 153, 10},
        {1020, ControlKind::ComboBox, "", 7, 25, 38, 418, Style::DropDown | Style::VScroll},
        {-1, ControlKind::GroupBox, "Option", 7, 88, 310, 28},
    }};

QWidget* widgetOf(const CDialog& dialog, int id) {
    return qt::WidgetsBackend::controlWidgetOf(*dialog.core(), id);
}

// Runs check inside the dialog's modal loop, once its window is on the screen, then ends the
// dialog.
int runModalWith(TestDialog& dialog, std::function<void()> check) {
    // The window is not on the screen yet during onInit, so the check is put off to a timer that
    // asks every 5 ms.
    dialog.onInit = [&dialog, check] {
        auto* poll = new QTimer(qApp);
        QObject::connect(poll, &QTimer::timeout, [poll, &dialog, check] {
            QWidget* window = qt::WidgetsBackend::windowOf(*dialog.core());
            // The native window handle may not exist at the first ticks, and a window that has one
            // may still not be exposed.
            if (window->windowHandle() == nullptr || !window->windowHandle()->isExposed()) return;
            // Stopping comes before the check because a check may run an event loop of its own, in
            // which a live timer would tick again and start the check a second time. The timer is
            // deleted later since this code runs inside its own signal.
            poll->stop();
            poll->deleteLater();
            check();
            // A failed ASSERT in the check returns from the check alone, so the dialog is still
            // ended and DoModal returns.
            dialog.EndDialog(kIdOk);
        });
        poll->start(5);
    };
    return dialog.DoModal();
}

// Answers the next modal Qt dialog when it appears.
void whenModalAppears(std::function<void(QWidget*)> answer) {
    // Call this before the step that opens the modal dialog: that step blocks, and the timer then
    // ticks in the event loop the modal dialog runs.
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // The dialog under test can be the active modal widget itself, so anything but a
            // message box or a file dialog is passed over and the polling goes on.
            if (modal->isVisible() && (qobject_cast<QMessageBox*>(modal) != nullptr ||
                                       qobject_cast<QFileDialog*>(modal) != nullptr)) {
                poll->deleteLater();
                // The timer stops before the answer runs, because an answer may open another modal
                // dialog, which this timer must not answer too.
                poll->stop();
                answer(modal);
            }
        }
    });
    poll->start(5);
}

class QtBackendTest : public ::testing::Test {
  protected:
    qt::WidgetsBackend backend;
};

TEST(DialogFont, TheWindowsDialogFontMapsToAnInstalledDejaVuSans) {
    EXPECT_EQ(qt::fontFamilyFor("MS Shell Dlg"), "DejaVu Sans");
    EXPECT_EQ(qt::fontFamilyFor("DejaVu Serif"), "DejaVu Serif");
    const QFont font = qt::dialogFont(kSample);
    // QFontInfo reports the font really used, whereas the QFont would just repeat the family asked
    // for.
    EXPECT_EQ(QFontInfo(font).family(), "DejaVu Sans") << "resolved, not substituted";
    EXPECT_EQ(font.pointSize(), 8);
}

TEST(DialogFontDeathTest, AMissingFontStopsTheProgramWithAMessage) {
    // The threadsafe style starts the test program anew for the dying child instead of going on
    // from a bare fork, which matters once a process has other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    DialogTemplate missing = kSample;
    missing.fontName = "No Such Font Family QHN";
    EXPECT_DEATH(qt::dialogFont(missing), "No Such Font Family QHN.*not installed");
}

TEST(FileFilter, PairsBecomeQtFilterEntries) {
    const struct {
        const char* windows;
        const char* qt;
    } cases[] = {
        {"BIN Files (*.BIN)|*.BIN", "BIN Files (*.BIN)"},
        {"BIN Files (*.BIN)|*.BIN|", "BIN Files (*.BIN)"},
        {"Images|*.BIN;*.HEX|All Files (*.*)|*.*", "Images (*.BIN *.HEX);;All Files (*)"},
        {"", ""},
    };
    // In the third case "Images" has no pattern in its label, so it gets "(*.BIN *.HEX)" with the
    // semicolon turned into a space, and "*.*" becomes "*", Qt's pattern for every file. A label
    // that already shows its pattern, as in the first case, does not get it twice, and a closing
    // bar adds no entry.
    for (const auto& c : cases) EXPECT_EQ(qt::toQtFileFilter(c.windows), c.qt) << c.windows;
}

TEST_F(QtBackendTest, ControlsStandAtTheirTemplateRectanglesInFontPixels) {
    QFont font("DejaVu Sans");
    font.setPointSize(8);
    const QFontMetrics metrics(font);
    // The base width is the average over the 52 letters, rounded to whole pixels. Four horizontal
    // units make one base width and eight vertical units one base height: with a base of 6 by 13,
    // the window's 325 by 124 units become 487.5 by 201.5, rounded to 488 by 202 pixels.
    const double baseX = std::lround(
        metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 52.0);
    const double baseY = metrics.height();
    const auto px = [](int units, double base, int divisor) {
        return static_cast<int>(std::lround(units * base / divisor));
    };

    TestDialog dialog(kSample);
    runModalWith(dialog, [&] {
        QWidget* window = qt::WidgetsBackend::windowOf(*dialog.core());
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->size(), QSize(px(325, baseX, 4), px(124, baseY, 8)));
        for (const ControlTemplate& control : kSample.controls) {
            if (control.id < 0) continue;
            const int height = control.kind == ControlKind::ComboBox ? 14 : control.height;
            // Both edges are scaled from the dialog's origin, not the width by itself. With a base
            // width of 6, the edit at 45 with width 241 runs from 68 to 429, so it is 361 pixels
            // wide, where scaling 241 alone would give 362. The 1 is taken off because a QRect's
            // bottom right corner lies inside it.
            const QRect expected(QPoint(px(control.x, baseX, 4), px(control.y, baseY, 8)),
                                 QPoint(px(control.x + control.width, baseX, 4) - 1,
                                        px(control.y + height, baseY, 8) - 1));
            EXPECT_EQ(widgetOf(dialog, control.id)->geometry(), expected) << control.id;
        }
    });
}

// A drop-down list opens no taller than its template allows (86 of its 100 units are list),
// however many items it has, and scrolls beyond that: 253 items, as the watchdog timeout has.
TEST_F(QtBackendTest, ADropDownListIsAsTallAsItsTemplateAllows) {
    const DialogTemplate withList{
        103,
        "List",
        120,
        124,
        "MS Shell Dlg",
        8,
        DialogStyle::Caption,
        {{1020, ControlKind::ComboBox, "", 7, 7, 60, 100, Style::VScroll}}};
    TestDialog dialog(withList);
    runModalWith(dialog, [&] {
        ComboBox combo(dialog, 1020);
        for (int seconds = 3; seconds <= 255; ++seconds) combo.AddString(std::to_string(seconds));
        auto* widget = static_cast<QComboBox*>(widgetOf(dialog, 1020));
        widget->showPopup();
        // The view sits inside a popup container, and it is that top-level window whose height the
        // user sees.
        QWidget* popup = widget->view()->window();
        const int listHeight = dialog.MapDialogRect({0, 0, 0, 100 - 14}).height();
        EXPECT_TRUE(popup->isVisible());
        // The frame above and below the list comes on top of the height the template gives.
        EXPECT_LE(popup->height(), listHeight + 2 * widget->view()->frameWidth());
        widget->hidePopup();
    });
}

// Counts the paint events a widget receives.
struct PaintCounter : QObject {
    int paints = 0;
    // Returning false lets the event go on to the widget, so counting does not keep it from
    // painting.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// Changes are painted once per turn, but never later than the UI thread blocks: a bar and its
// label changed in a handler show while the handler's pause (or library call) lasts.
TEST_F(QtBackendTest, ABarAndItsLabelChangedInABlockingHandlerArePaintedWhenItBlocks) {
    TestDialog dialog(kSample);
    PaintCounter barPaints;
    PaintCounter labelPaints;
    // If the handler does not run, before and after both stay -1 and the comparisons below fail.
    int barBefore = -1, barAfter = -1, labelBefore = -1, labelAfter = -1;
    QImage grabbed;
    dialog.MapClick(1010, [&] {
        ProgressBar bar(dialog, 1004);
        bar.SetRange(0, 100);
        // The counts are read after SetRange, so paints made until then are left out.
        barBefore = barPaints.paints;
        labelBefore = labelPaints.paints;
        bar.SetPos(60);
        dialog.GetDlgItem(1007).SetWindowText("60%");
        grabbed = widgetOf(dialog, 1004)->grab().toImage();
        dialog.Pause(20);  // the handler blocks the UI thread; the event loop paints nothing
        barAfter = barPaints.paints;
        labelAfter = labelPaints.paints;
    });
    runModalWith(dialog, [&] {
        widgetOf(dialog, 1004)->installEventFilter(&barPaints);
        widgetOf(dialog, 1007)->installEventFilter(&labelPaints);
        static_cast<QPushButton*>(widgetOf(dialog, 1010))->click();
    });
    EXPECT_GT(barAfter, barBefore) << "bar painted before the block";
    EXPECT_GT(labelAfter, labelBefore) << "label painted before the block";
    ASSERT_FALSE(grabbed.isNull());
    // The filled part reaches past the middle: the left half differs from the empty right end.
    const int y = grabbed.height() / 2;
    EXPECT_NE(grabbed.pixel(grabbed.width() / 4, y), grabbed.pixel(grabbed.width() * 9 / 10, y));
}

TEST_F(QtBackendTest, AMessageBoxIsAtLeastAsWideAsItsTitle) {
    SetAppTitle("QHN6958_CAN_Update_Utility");
    TestDialog dialog(kSample);
    int boxWidth = 0;
    int titleWidth = 0;
    dialog.onInit = [&] {
        // The answer is armed before MessageBox, which returns only when the box is closed. The
        // width is read while the box is still shown, then OK is clicked.
        whenModalAppears([&](QWidget* modal) {
            auto* box = static_cast<QMessageBox*>(modal);
            boxWidth = box->width();
            titleWidth = box->fontMetrics().horizontalAdvance(box->windowTitle());
            box->button(QMessageBox::Ok)->click();
        });
        dialog.MessageBox("OK.");
        dialog.EndDialog(kIdOk);
    };
    dialog.DoModal();
    // The title bar also holds the window's icon and buttons, about 96 pixels beside the title.
    EXPECT_GT(titleWidth, 0);
    EXPECT_GE(boxWidth, titleWidth + 96) << "the title is not cut";
    // The title belongs to the whole program, so it must not stay set for the tests that follow.
    SetAppTitle("");
}

TEST_F(QtBackendTest, TheFileDialogUsesTheConvertedFilterAndReturnsTheChosenPath) {
    const std::string path = ::testing::TempDir() + "QH695_image.BIN";
    // The file has to exist to be chosen for opening; an empty one will do.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    TestDialog dialog(kSample);
    QStringList filters;
    std::optional<std::string> chosen;
    runModalWith(dialog, [&] {
        whenModalAppears([&](QWidget* modal) {
            auto* files = static_cast<QFileDialog*>(modal);
            filters = files->nameFilters();
            files->selectFile(QString::fromStdString(path));
            // accept is a protected member of QFileDialog, so it is called by name through the
            // meta-object.
            QMetaObject::invokeMethod(files, "accept");
        });
        chosen = dialog.OpenFileDialog("BIN Files (*.BIN)|*.BIN");
    });
    EXPECT_EQ(filters, QStringList{"BIN Files (*.BIN)"});
    EXPECT_EQ(chosen, std::optional<std::string>(path));
    std::remove(path.c_str());
}

TEST_F(QtBackendTest, ANameSavedWithoutExtensionGetsTheFiltersAndIsAskedAboutWhenItExists) {
    // The process id keeps the name apart from other runs' files, as the first half needs a name
    // that does not exist yet.
    const std::string typed = ::testing::TempDir() + "qhn_fleet_" + std::to_string(::getpid());
    TestDialog dialog(kSample);
    std::optional<std::string> chosen;
    runModalWith(dialog, [&] {
        whenModalAppears([&](QWidget* modal) {
            auto* files = static_cast<QFileDialog*>(modal);
            files->selectFile(QString::fromStdString(typed));
            QMetaObject::invokeMethod(files, "accept");
        });
        chosen = dialog.SaveFileDialog("Settings profiles (*.ini)|*.ini|All files (*.*)|*.*");
    });
    // The extension comes from the first filter, "*.ini", although the second one would admit any
    // name. Choosing a name creates no file, so the test makes it below.
    EXPECT_EQ(chosen, std::optional<std::string>(typed + ".ini"));

    // The name with the extension exists: replacing it is asked, and No keeps the dialog open.
    std::FILE* file = std::fopen((typed + ".ini").c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    bool asked = false;
    runModalWith(dialog, [&] {
        whenModalAppears([&](QWidget* modal) {
            auto* files = static_cast<QFileDialog*>(modal);
            files->selectFile(QString::fromStdString(typed));
            // This second watcher is armed before accept is called, because accept does not return
            // while the question is open.
            whenModalAppears([&, files](QWidget* question) {
                asked = qobject_cast<QMessageBox*>(question) != nullptr;
                if (asked) static_cast<QMessageBox*>(question)->button(QMessageBox::No)->click();
                // The call is queued so that the file dialog is cancelled from the event loop
                // after this answer has returned, not from inside it.
                QMetaObject::invokeMethod(files, "reject", Qt::QueuedConnection);
            });
            QMetaObject::invokeMethod(files, "accept");
        });
        chosen = dialog.SaveFileDialog("Settings profiles (*.ini)|*.ini");
    });
    EXPECT_TRUE(asked);
    // chosen still held the path from the first half, so an empty result shows that the cancelled
    // dialog replaced it.
    EXPECT_EQ(chosen, std::nullopt);
    std::remove((typed + ".ini").c_str());
}

TEST_F(QtBackendTest, AScreenshotIsAPngOfTheWholeWindow) {
    const std::string path = ::testing::TempDir() + "qhn_ui_screenshot.png";
    TestDialog dialog(kSample);
    QSize windowSize;
    runModalWith(dialog, [&] {
        windowSize = qt::WidgetsBackend::windowOf(*dialog.core())->size();
        EXPECT_TRUE(qt::saveScreenshot(dialog, path));
    });
    const QImage image(QString::fromStdString(path));
    // An image that could not be read has size 0 by 0, so a missing or broken file fails here too.
    EXPECT_EQ(image.size(), windowSize);
    std::remove(path.c_str());
}

}  // namespace
}  // namespace qhn::ui
