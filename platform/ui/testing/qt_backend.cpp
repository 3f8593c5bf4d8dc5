/*
 * Owns the WidgetsBackend and forwards widget lookups to its static functions.
 */
#include "ui_testing/qt_backend.h"

#include "qt/widgets_backend.h"

namespace qhn::ui::qt {

QtBackend::QtBackend() : backend_(std::make_unique<WidgetsBackend>()) {}

// Destroying the unique_ptr needs the complete WidgetsBackend, which is included here.
QtBackend::~QtBackend() = default;

QWidget* QtBackend::windowOf(const detail::DialogCore& dialog) {
    return WidgetsBackend::windowOf(dialog);
}

QWidget* QtBackend::clientAreaOf(const detail::DialogCore& dialog) {
    return WidgetsBackend::clientAreaOf(dialog);
}

QWidget* QtBackend::controlWidgetOf(const detail::DialogCore& dialog, int id) {
    return WidgetsBackend::controlWidgetOf(dialog, id);
}

}  // namespace qhn::ui::qt
