#include "qt/paint_requests.h"

#include <QPointer>
#include <QWidget>
#include <vector>

namespace qhn::ui::qt {

namespace {

// Widgets changed since the last paint; a widget destroyed meanwhile leaves a null pointer.
std::vector<QPointer<QWidget>>& waiting() {
    static std::vector<QPointer<QWidget>> widgets;
    return widgets;
}

}  // namespace

void requestPaint(QWidget& widget) {
    widget.update();
    auto& widgets = waiting();
    for (const QPointer<QWidget>& known : widgets) {
        if (known == &widget) return;
    }
    widgets.emplace_back(&widget);
}

void paintRequestedNow() {
    std::vector<QPointer<QWidget>> widgets;
    widgets.swap(waiting());
    for (const QPointer<QWidget>& widget : widgets) {
        if (widget && widget->isVisible()) widget->repaint();
    }
}

}  // namespace qhn::ui::qt
