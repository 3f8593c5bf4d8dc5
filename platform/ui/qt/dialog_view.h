#pragma once

#include <QWidget>
#include <vector>

#include "backend.h"
#include "control_state.h"

namespace qhn::ui::detail {
class DialogCore;
}

namespace qhn::ui::qt {

class DialogWindow;

// Shows one dialog window with Qt widgets: a top-level window, or a page inside its parent's
// host control. Widgets mirror the core's control state; user input goes back to the core.
class DialogView : public detail::WindowView {
  public:
    DialogView(detail::DialogCore& core, QWidget* parent);
    ~DialogView() override;

    void controlChanged(detail::ControlState& control, int changes) override;
    void windowChanged(int changes) override;

    QWidget* window() const { return window_; }
    // The widget the controls stand on: a top-level window's client area, or the page itself.
    QWidget* client() const { return client_; }
    // The widget of control id, or nullptr.
    QWidget* controlWidget(int id) const;
    // The widget of the control at index in template order.
    QWidget* widgetAt(std::size_t index) const { return widgets_.at(index); }

  private:
    QWidget* makeWidget(detail::ControlState& control);
    void connectInput(detail::ControlState& control, QWidget* widget);
    void apply(detail::ControlState& control, QWidget* widget, int changes);

    detail::DialogCore& core_;
    QWidget* window_;
    QWidget* client_;
    DialogWindow* topLevel_ = nullptr;  // the window_ of a top-level dialog, nullptr for a page
    std::vector<QWidget*> widgets_;     // one per control, in template order
};

}  // namespace qhn::ui::qt
