#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ui/dialog.h"
#include "ui_testing/session.h"

namespace qhn::ui::detail {
struct ControlState;
}

namespace qhn::ui::headless {

// One drawing operation recorded by DialogDriver::paint.
struct PaintOp {
    enum class Kind { EraseIconBackground, DrawIcon };
    Kind kind = Kind::DrawIcon;
    int x = 0;
    int y = 0;
    const Icon* icon = nullptr;
};

// What one control shows; each kind uses the fields that apply to it. Texts are narrow, in the
// system code page (UTF-8 on Linux, the ANSI code page on Windows), as GetWindowText reads them;
// the wide forms as GetWindowTextW reads them.
struct ControlSnapshot {
    struct Column {
        std::string heading;
        int width = 0;
    };

    Rect pixels;  // relative to the dialog's client area
    std::string text;
    std::u16string wideText;
    bool enabled = true;
    bool visible = true;
    int checked = 0;
    std::vector<std::string> items;  // combo, list box, tab captions
    std::vector<std::u16string> wideItems;
    int selection = -1;
    int topIndex = 0;
    int lower = 0;
    int upper = 100;
    int pos = 0;
    std::vector<Column> columns;
    std::vector<std::vector<std::string>> rows;  // list view rows, one text per column or more
    std::array<std::optional<std::uint8_t>, 4> address;
    std::optional<Rgb> textColor;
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
    bool type(int id, const std::u16string& text);  // characters, whatever the code page
    bool select(int id, int index);                 // combo item, list box line or tab
    bool scroll(int id, int pos);                   // track bar
    bool setAddress(int id, const IpAddressControl::Fields& fields);
    bool pressEnter();   // the OK command, or the default push button
    bool pressEscape();  // the Cancel command
    bool pressF1();      // the Help command
    bool closeBox();     // the window's close box: system command kScClose
    bool systemCommand(unsigned command);
    std::vector<PaintOp> paint();

    // Reading what the user sees. control(id) takes a snapshot of the control now; the
    // reference stays valid as long as the driver and is brought up to date by the next
    // control(id) of the same id.
    const ControlSnapshot& control(int id) const;
    std::string text(int id) const;
    std::u16string wideText(int id) const;
    bool enabled(int id) const;
    bool visible(int id) const;
    const SystemMenu& systemMenu() const;
    CDialog& dialog() const { return dialog_; }

  private:
    // Whether the user can reach the window now; runs action and settles when so.
    template <typename F>
    bool act(F&& action);
    bool reachable() const;
    // The control's state; stops the test when the dialog has no such control.
    const detail::ControlState& state(int id) const;
    void settle();

    Session& session_;
    CDialog& dialog_;
    bool opened_ = false;
    mutable std::map<int, ControlSnapshot> snapshots_;
};

}  // namespace qhn::ui::headless
