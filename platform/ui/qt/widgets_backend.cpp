#include "qt/widgets_backend.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>
#include <QTimer>
#include <chrono>
#include <ctime>
#include <thread>

#include "dialog_core.h"
#include "qt/dialog_font.h"
#include "qt/dialog_view.h"
#include "qt/file_filter.h"
#include "qt/narrow_text.h"
#include "qt/paint_requests.h"
#include "save_name.h"

namespace qhn::ui::qt {

using detail::DialogCore;

namespace {

// Where a new top-level window stands: centred over its owner's window when that is shown, else
// on the screen. It is placed when it is made, before OnInitDialog, so a message box shown from
// OnInitDialog is centred where the dialog then appears.
QPoint newWindowCentre(const DialogCore& dialog) {
    for (const DialogCore* owner = dialog.parent(); owner != nullptr; owner = owner->parent()) {
        QWidget* window = WidgetsBackend::windowOf(*owner);
        if (window != nullptr && window->isVisible()) return window->frameGeometry().center();
    }
    return QGuiApplication::primaryScreen()->availableGeometry().center();
}

void centreOn(QWidget& window, const QPoint& centre) {
    window.move(centre - window.rect().center());
}

}  // namespace

// Lifts the wait cursor while a nested loop waits for the user (a message box, a file dialog,
// a nested modal dialog), and puts it back afterwards.
class WidgetsBackend::NormalCursor {
  public:
    explicit NormalCursor(WidgetsBackend& backend) : backend_(backend), depth_(backend.busyDepth_) {
        for (int i = 0; i < depth_; ++i) QApplication::restoreOverrideCursor();
        backend_.busyDepth_ = 0;
    }
    ~NormalCursor() {
        for (int i = 0; i < depth_; ++i) QApplication::setOverrideCursor(Qt::WaitCursor);
        backend_.busyDepth_ = depth_;
    }
    NormalCursor(const NormalCursor&) = delete;
    NormalCursor& operator=(const NormalCursor&) = delete;

  private:
    WidgetsBackend& backend_;
    int depth_;
};

WidgetsBackend::WidgetsBackend() : previous_(detail::installBackend(this)) {
    calls().setWaker([this] {
        QMetaObject::invokeMethod(
            &context_, [this] { calls().serve(); }, Qt::QueuedConnection);
    });
}

WidgetsBackend::~WidgetsBackend() {
    calls().setWaker({});
    for (auto& entry : timers_) delete entry.second;
    detail::installBackend(previous_);
}

detail::BaseUnits WidgetsBackend::baseUnits(const DialogTemplate& font) {
    return baseUnitsOf(dialogFont(font));
}

Size WidgetsBackend::textExtent(const DialogTemplate& font, const detail::WindowText& text) {
    const QFontMetrics metrics(dialogFont(font));
    return {metrics.horizontalAdvance(toQString(text)), metrics.height()};
}

std::unique_ptr<detail::WindowView> WidgetsBackend::createView(DialogCore& dialog) {
    QWidget* parent = nullptr;
    if (DialogCore* owner = dialog.parent()) {
        auto* ownerView = dynamic_cast<DialogView*>(owner->view());
        if (ownerView != nullptr) {
            QWidget* host =
                dialog.hostId() != 0 ? ownerView->controlWidget(dialog.hostId()) : nullptr;
            // A page stands on its host control or the client area, a dialog is owned by the
            // owner's window.
            if (!dialog.childPage()) {
                parent = ownerView->window();
            } else {
                parent = host != nullptr ? host : ownerView->client();
            }
        }
    }
    auto view = std::make_unique<DialogView>(dialog, parent);
    if (!dialog.childPage()) centreOn(*view->window(), newWindowCentre(dialog));
    return view;
}

QWidget* WidgetsBackend::windowOf(const DialogCore& dialog) {
    auto* view = dynamic_cast<DialogView*>(dialog.view());
    return view != nullptr ? view->window() : nullptr;
}

QWidget* WidgetsBackend::clientAreaOf(const DialogCore& dialog) {
    auto* view = dynamic_cast<DialogView*>(dialog.view());
    return view != nullptr ? view->client() : nullptr;
}

QWidget* WidgetsBackend::controlWidgetOf(const DialogCore& dialog, int id) {
    auto* view = dynamic_cast<DialogView*>(dialog.view());
    return view != nullptr ? view->controlWidget(id) : nullptr;
}

void WidgetsBackend::runModal(DialogCore& dialog) {
    const NormalCursor normal(*this);
    if (QWidget* window = windowOf(dialog)) window->setWindowModality(Qt::ApplicationModal);
    dialog.setVisible(true);
    QEventLoop loop;
    loops_[&dialog] = &loop;
    if (!dialog.ended()) loop.exec();
    loops_.erase(&dialog);
    dialog.setVisible(false);
}

void WidgetsBackend::modalEnded(DialogCore& dialog) {
    const auto it = loops_.find(&dialog);
    if (it != loops_.end() && it->second) it->second->quit();
}

void WidgetsBackend::setTimer(DialogCore& dialog, int id, unsigned periodMs) {
    QTimer*& timer = timers_[{&dialog, id}];
    if (timer == nullptr) {
        timer = new QTimer(&context_);
        timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer, &QTimer::timeout, &context_,
                         [&dialog, id] { dialog.timerFired(id); });
    }
    timer->start(static_cast<int>(periodMs));
}

bool WidgetsBackend::killTimer(DialogCore& dialog, int id) {
    const auto it = timers_.find({&dialog, id});
    if (it == timers_.end() || !it->second->isActive()) return false;
    it->second->stop();
    return true;
}

void WidgetsBackend::windowDestroyed(DialogCore& dialog) {
    for (auto it = timers_.begin(); it != timers_.end();) {
        if (it->first.first == &dialog) {
            it->second->stop();
            it->second->deleteLater();  // may be the timer whose tick is running
            it = timers_.erase(it);
        } else {
            ++it;
        }
    }
}

namespace {

// Room the title bar takes beside the title: the window's icon and its close button.
constexpr int kTitleBarExtraWidth = 96;

// A box sizes itself to its text alone, which cut short titles longer than the text ("QHN...
// lity"); as on Windows, it is made at least as wide as its title. QMessageBox fixes its own
// size when shown, so the width goes in as a spacer of its layout.
void keepTitleWhole(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr) return;
    const int width = box.fontMetrics().horizontalAdvance(box.windowTitle()) + kTitleBarExtraWidth;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace

int WidgetsBackend::messageBox(DialogCore* owner, const std::string& text,
                               const std::string& caption, MessageBoxType type) {
    return onUiThread(owner, 0, [&] {  // 0: the owner's window is gone, no box
        const NormalCursor normal(*this);
        QMessageBox box(owner != nullptr ? windowOf(*owner) : nullptr);
        box.setWindowTitle(toQString(caption));
        box.setText(toQString(text));
        keepTitleWhole(box);
        switch (type) {
            case MessageBoxType::Ok:
                box.setStandardButtons(QMessageBox::Ok);
                break;
            case MessageBoxType::OkCancel:
                box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
                break;
            case MessageBoxType::YesNo:
                box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
                break;
        }
        switch (box.exec()) {
            case QMessageBox::Cancel:
                return static_cast<int>(kIdCancel);
            case QMessageBox::Yes:
                return static_cast<int>(kIdYes);
            case QMessageBox::No:
                return static_cast<int>(kIdNo);
            default:
                return static_cast<int>(kIdOk);
        }
    });
}

std::optional<std::string> WidgetsBackend::openFile(DialogCore* owner, const std::string& filter) {
    return chooseFile(owner, filter, QFileDialog::AcceptOpen);
}

std::optional<std::string> WidgetsBackend::saveFile(DialogCore* owner, const std::string& filter) {
    return chooseFile(owner, filter, QFileDialog::AcceptSave);
}

std::optional<std::string> WidgetsBackend::chooseFile(DialogCore* owner, const std::string& filter,
                                                      QFileDialog::AcceptMode mode) {
    return onUiThread(owner, std::optional<std::string>(), [&]() -> std::optional<std::string> {
        const NormalCursor normal(*this);
        QFileDialog dialog(owner != nullptr ? windowOf(*owner) : nullptr);
        dialog.setAcceptMode(mode);
        dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                           : QFileDialog::AnyFile);
        dialog.setNameFilters(QString::fromStdString(toQtFileFilter(filter)).split(";;"));
        dialog.setDefaultSuffix(QString::fromStdString(detail::defaultExtension(filter)));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return std::nullopt;
        }
        return QFile::encodeName(dialog.selectedFiles().front()).toStdString();  // the file
                                                                                 // system's bytes
    });
}

void WidgetsBackend::pause(unsigned ms) {
    const bool uiThread = calls().onUiThread();
    if (uiThread) setBusy(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    if (uiThread) setBusy(false);
}

void WidgetsBackend::setBusy(bool busy) {
    if (busy) {
        // The UI thread is about to block: what changed before shows while it does.
        paintRequestedNow();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++busyDepth_;
    } else if (busyDepth_ > 0) {
        QApplication::restoreOverrideCursor();
        --busyDepth_;
    }
}

LocalTime WidgetsBackend::localTime() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm parts{};
    localtime_r(&seconds, &parts);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,        parts.tm_hour,
            parts.tm_min,         parts.tm_sec,     static_cast<int>(ms), parts.tm_wday};
}

}  // namespace qhn::ui::qt
