/*
 * Renders a dialog's window to a PNG file; the result is false without a window or when saving
 * fails.
 */
#include "ui/qt/screenshot.h"

#include <QPixmap>
#include <QWidget>

#include "ui/dialog_core.h"
#include "ui/qt/qt_backend.h"

namespace qhn::ui::qt {

bool saveScreenshot(const CDialog& dialog, const std::string& path) {
    QWidget* window = QtBackend::windowOf(*dialog.core());
    return window != nullptr && window->grab().save(QString::fromStdString(path), "PNG");
}

}  // namespace qhn::ui::qt
