/*
 * Renders the dialog's widget into a pixmap and writes it as PNG.
 */
#include "ui_testing/screenshot.h"

#include <QPixmap>
#include <QWidget>

#include "dialog_core.h"
#include "qt/widgets_backend.h"

namespace qhn::ui::qt {

bool saveScreenshot(const CDialog& dialog, const std::string& path) {
    QWidget* window = WidgetsBackend::windowOf(*dialog.core());
    // The null test comes first, so nothing is grabbed without a window.
    return window != nullptr && window->grab().save(QString::fromStdString(path), "PNG");
}

}  // namespace qhn::ui::qt
