/*
 * Runs dialogs on Qt widgets and reads the results back from those widgets. Both ways of running a
 * dialog go through doModalWithin, so one that nobody closes ends with kStillOpen instead of
 * blocking the test program. runUntil is the wait for use inside a check and turns the event loop
 * by hand. The calls that read or change a dialog need its window to exist.
 */
#include "ui_testing/test_backend_qt.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTabBar>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cmath>
#include <thread>

#include "dialog_core.h"
#include "qt/dialog_font.h"
#include "ui_testing/layout_check.h"
#include "ui_testing/screenshot.h"
#include "ui_testing/when_shown.h"

namespace qhn::ui::qt {

namespace {

constexpr auto kGenerous = std::chrono::seconds(60);

// Runs the dialog's modal loop, ending the dialog with kStillOpen once the generous while is over.
int doModalWithin(CDialog& dialog) {
    // The timer lives on the stack, so it stops when this function returns and cannot fire later
    // with a reference to a dialog that is gone.
    QTimer overdue;
    overdue.setSingleShot(true);
    QObject::connect(&overdue, &QTimer::timeout,
                     [&dialog] { dialog.EndDialog(TestBackend::kStillOpen); });
    overdue.start(kGenerous);
    return dialog.DoModal();
}

}  // namespace

int TestBackend::runShown(CDialog& dialog, const std::function<void()>& check,
                          const std::function<bool()>& ready) {
    whenShown(dialog, check, ready);
    return doModalWithin(dialog);
}

int TestBackend::runModal(CDialog& dialog) { return doModalWithin(dialog); }

bool TestBackend::runUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + kGenerous;
    for (;;) {
        QApplication::processEvents();
        // Asked before the deadline, so a condition that comes true in the last round still
        // counts.
        if (condition()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        // Keeps the wait from taking a whole processor core.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void TestBackend::selectTab(CDialog& dialog, int tabsId, int index) {
    QWidget* tabs = QtBackend::controlWidgetOf(*dialog.core(), tabsId);
    // Changing the index emits the same signal as a user's choice of another tab; the events it
    // posts are delivered before the call returns.
    tabs->findChild<QTabBar*>()->setCurrentIndex(index);
    QApplication::processEvents();
}

std::string TestBackend::caption(const CDialog& dialog) const {
    return QtBackend::windowOf(*dialog.core())->windowTitle().toStdString();
}

Size TestBackend::clientSize(const CDialog& dialog) const {
    const QSize size = QtBackend::clientAreaOf(*dialog.core())->size();
    return {size.width(), size.height()};
}

Size TestBackend::templateSize(const CDialog& dialog) const {
    const QFontMetrics metrics(dialogFont(dialog.Template()));
    // The mean width of the 52 letters, rounded to whole pixels, is the horizontal base unit.
    // Letters 312 pixels wide in all give 6; with a font height of 13, a template of 100 by 50
    // becomes 150 by 81.
    const double baseX = std::lround(
        metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 52.0);
    const double baseY = metrics.height();
    return {static_cast<int>(std::lround(dialog.Template().width * baseX / 4)),
            static_cast<int>(std::lround(dialog.Template().height * baseY / 8))};
}

std::vector<std::string> TestBackend::layoutFaults(const CDialog& dialog,
                                                   const std::set<std::string>&) {
    // The qualification reaches the free function; the bare name would find this member.
    return qt::layoutFaults(dialog);
}

std::vector<std::string> TestBackend::pageFaults(const CDialog& host, int tabsId,
                                                 const CDialog& page) {
    return pagePlacementFaults(host, tabsId, page);
}

bool TestBackend::saveScreenshot(const CDialog& dialog, const std::string& pathWithoutExtension) {
    return qt::saveScreenshot(dialog, pathWithoutExtension + ".png");
}

}  // namespace qhn::ui::qt
