#pragma once

#include <QFileDialog>
#include <QObject>
#include <QPointer>
#include <map>
#include <memory>
#include <utility>

#include "backend.h"

class QEventLoop;
class QTimer;
class QWidget;

namespace qhn::ui::qt {

// The Qt 6 Widgets backend: real windows, QTimer window timers, QMessageBox and QFileDialog.
// Construct it on the thread that owns the QApplication; it installs itself for its lifetime.
class WidgetsBackend : public detail::Backend {
  public:
    WidgetsBackend();
    ~WidgetsBackend() override;

    detail::BaseUnits baseUnits(const DialogTemplate& font) override;
    Size textExtent(const DialogTemplate& font, const detail::WindowText& text) override;
    std::unique_ptr<detail::WindowView> createView(detail::DialogCore& dialog) override;
    void runModal(detail::DialogCore& dialog) override;
    void modalEnded(detail::DialogCore& dialog) override;
    void setTimer(detail::DialogCore& dialog, int id, unsigned periodMs) override;
    bool killTimer(detail::DialogCore& dialog, int id) override;
    void windowDestroyed(detail::DialogCore& dialog) override;
    int messageBox(detail::DialogCore* owner, const std::string& text, const std::string& caption,
                   MessageBoxType type) override;
    std::optional<std::string> openFile(detail::DialogCore* owner,
                                        const std::string& filter) override;
    std::optional<std::string> saveFile(detail::DialogCore* owner,
                                        const std::string& filter) override;
    void pause(unsigned ms) override;
    LocalTime localTime() override;
    void setBusy(bool busy) override;

    // The widget showing a dialog's window, its client area (below a menu bar), or one of its
    // controls; nullptr when none.
    static QWidget* windowOf(const detail::DialogCore& dialog);
    static QWidget* clientAreaOf(const detail::DialogCore& dialog);
    static QWidget* controlWidgetOf(const detail::DialogCore& dialog, int id);

  private:
    // The open or save dialog, with the wait cursor off while it is open. A name saved without
    // an extension gets the filter's.
    std::optional<std::string> chooseFile(detail::DialogCore* owner, const std::string& filter,
                                          QFileDialog::AcceptMode mode);

    class NormalCursor;

    QObject context_;  // receives queued work; parent of the timers
    std::map<std::pair<detail::DialogCore*, int>, QTimer*> timers_;
    std::map<detail::DialogCore*, QPointer<QEventLoop>> loops_;
    detail::Backend* previous_;
    int busyDepth_ = 0;  // wait cursors set by setBusy
};

}  // namespace qhn::ui::qt
