#pragma once

#include <string>
#include <vector>

#include "ui/control_state.h"
#include "ui/dialog.h"
#include "ui/headless/session.h"

namespace qhn::ui::headless {

// One drawing operation recorded by DialogDriver::paint.
struct PaintOp {
    enum class Kind { EraseIconBackground, DrawIcon };
    Kind kind = Kind::DrawIcon;
    int x = 0;
    int y = 0;
    const Icon* icon = nullptr;
};

// Plays the user of one dialog (or one child page) under a headless Session, without a blocking
// modal loop. Actions return false (and change nothing) when a user could not do them: the
// control is missing, disabled or hidden, its window or a page it sits on is hidden, or a
// message box or another modal dialog is open above it. Once the dialog has been ended, the
// next action destroys its window, as a modal loop would.
class DialogDriver {
  public:
    DialogDriver(Session& session, CDialog& dialog);
    ~DialogDriver();

    // Creates the window and runs OnInitDialog, like the start of DoModal.
    void open();
    bool isOpen() const;
    bool ended() const;
    int result() const;

    bool click(int id);
    bool type(int id, const std::string& text);
    bool select(int id, int index);  // combo item, list box line or tab
    bool scroll(int id, int pos);    // track bar
    bool setAddress(int id, const IpAddressControl::Fields& fields);
    bool pressEnter();   // the OK command, or the default push button
    bool pressEscape();  // the Cancel command
    bool closeBox();     // the window's close box: system command kScClose
    bool systemCommand(unsigned command);
    std::vector<PaintOp> paint();

    // Reading what the user sees.
    const detail::ControlState& control(int id) const;
    std::string text(int id) const { return control(id).text; }
    bool enabled(int id) const { return control(id).enabled; }
    bool visible(int id) const { return control(id).visible; }
    const SystemMenu& systemMenu() const;
    CDialog& dialog() const { return dialog_; }

  private:
    // Whether the user can reach the window now; runs action and settles when so.
    template <typename F>
    bool act(F&& action);
    bool reachable() const;
    void settle();

    Session& session_;
    CDialog& dialog_;
    bool opened_ = false;
};

}  // namespace qhn::ui::headless
