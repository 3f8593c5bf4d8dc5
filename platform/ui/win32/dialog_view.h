#pragma once

#include <windows.h>

#include <vector>

#include "backend.h"
#include "win32/control_view.h"
#include "win32/icons.h"

namespace qhn::ui::detail {
class DialogCore;
}

namespace qhn::ui::win32 {

// Shows one dialog window made by the dialog manager from the core's template: a top-level
// window owned by owner, or a page inside its parent's host control. The controls mirror the
// core's state; user input goes back to the core.
class DialogView : public detail::WindowView {
  public:
    DialogView(detail::DialogCore& core, HWND parent);
    ~DialogView() override;
    DialogView(const DialogView&) = delete;
    DialogView& operator=(const DialogView&) = delete;

    void controlChanged(detail::ControlState& control, int changes) override;
    void windowChanged(int changes) override;

    HWND window() const { return window_; }
    // The window of control id, or nullptr.
    HWND controlWindow(int id) const;
    // The window of the control at index in template order, or nullptr.
    HWND controlWindowAt(std::size_t index) const {
        return index < controls_.size() ? controls_[index].window : nullptr;
    }
    // Appends the entries the dialog added to its system menu since the last call.
    void syncSystemMenu();

  private:
    static INT_PTR CALLBACK dialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Handles a message; false lets the dialog manager do its default.
    bool handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    void command(HWND control, int id, int code);
    bool notify(const NMHDR& header);
    void scrolled(HWND control);
    bool systemCommand(unsigned command);
    void paint();
    LRESULT controlColor(HWND control, HDC dc, int background);
    detail::ControlState* stateOf(HWND control, std::size_t* index = nullptr);
    void show(std::size_t index, int changes, bool typing = false);
    void showTabGeometry(HWND tabs, const detail::ControlState& state);
    void placePage();

    detail::DialogCore& core_;
    HWND window_ = nullptr;
    HWND parent_;
    std::vector<ControlView> controls_;  // one per control, in template order
    int applying_ = 0;                   // > 0 while the view changes controls itself
    HWND typing_ = nullptr;              // the combo box whose typed text is being reported
    std::size_t menuEntriesShown_ = 0;
    IconHandle bigIcon_;
    IconHandle smallIcon_;
    IconHandle dragIcon_;
};

}  // namespace qhn::ui::win32
