/*
 * Polls a Qt dialog from a 5 ms timer until its window is exposed and an optional further
 * condition holds, then runs a check once and ends the dialog with kIdOk.
 */
#include "ui_testing/when_shown.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "qt/widgets_backend.h"

namespace qhn::ui::qt {

void whenShown(CDialog& dialog, std::function<void()> check, std::function<bool()> ready) {
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout,
                     [poll, &dialog, check = std::move(check), ready = std::move(ready)] {
                         QWidget* window = WidgetsBackend::windowOf(*dialog.core());
                         if (window == nullptr || window->windowHandle() == nullptr ||
                             !window->windowHandle()->isExposed() || (ready && !ready())) {
                             return;
                         }
                         // Stopped before check() because a check that processes events would let
                         // the timer fire again and start it inside itself.
                         poll->stop();
                         poll->deleteLater();
                         check();
                         dialog.EndDialog(kIdOk);
                     });
    poll->start(5);
}

}  // namespace qhn::ui::qt
