#pragma once

#include <memory>

class QWidget;

namespace qhn::ui::detail {
class DialogCore;
}

namespace qhn::ui::qt {

class WidgetsBackend;

// The Qt 6 Widgets backend as tests and benches hold it: construct it after the QApplication,
// on its thread; it installs itself for its lifetime.
class QtBackend {
  public:
    QtBackend();
    ~QtBackend();
    QtBackend(const QtBackend&) = delete;
    QtBackend& operator=(const QtBackend&) = delete;

    // The widget showing a dialog's window, its client area (below a menu bar), or one of its
    // controls; nullptr when none.
    static QWidget* windowOf(const detail::DialogCore& dialog);
    static QWidget* clientAreaOf(const detail::DialogCore& dialog);
    static QWidget* controlWidgetOf(const detail::DialogCore& dialog, int id);

  private:
    std::unique_ptr<WidgetsBackend> backend_;
};

}  // namespace qhn::ui::qt
