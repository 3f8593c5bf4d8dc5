#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/dialog_template.h"
#include "ui/types.h"

namespace qhn::ui {

class CDialog;
namespace detail {
class DialogCore;
struct ControlState;
class WindowText;
}  // namespace detail

// Handle of one control of a dialog, addressed by its id. Handles are cheap values and may be
// made before the dialog's window exists. Every operation may be called from any thread: on the
// UI thread it runs at once, from another thread it is carried out by the UI thread while the
// caller waits. While the dialog's window does not exist an operation does nothing and a query
// returns 0, false or an empty text.
//
// A typed handle (ProgressBar, ComboBox, ...) reaches only controls of its own kind: using one on
// a control of another kind is a programming error that stops the program with a message.
class Control {
  public:
    Control() = default;
    Control(const CDialog& dialog, int id);

    int GetDlgCtrlID() const { return id_; }
    bool Exists() const;

    // A narrow text is in the system code page (UTF-8 on Linux, the ANSI code page on Windows)
    // and is kept byte for byte; a wide (UTF-16) text shows the same whatever the code page.
    // Each reads back as set, and in the other form through the system code page.
    void SetWindowText(const std::string& text);
    void SetWindowText(const std::u16string& text);
    std::string GetWindowText() const;
    std::u16string GetWindowTextW() const;
    // Copies at most capacity - 1 characters and a terminating NUL; returns the count copied.
    int GetWindowText(char* buffer, int capacity) const;
    int GetWindowTextW(char16_t* buffer, int capacity) const;

    void EnableWindow(bool enable);
    bool IsWindowEnabled() const;
    void ShowWindow(bool show);
    bool IsWindowVisible() const;
    void SetTextColor(Rgb color);
    // Paints the control at once, also while the UI thread is busy in a handler.
    void RedrawNow();
    // Position in pixels, relative to the dialog's client area.
    Rect GetWindowRect() const;

  protected:
    // Kinds a handle class reaches, as a mask of bits 1 << ControlKind.
    using KindMask = std::uint32_t;
    static constexpr KindMask kAnyKind = ~KindMask{0};
    static constexpr KindMask kindBit(ControlKind kind) {
        return KindMask{1} << static_cast<int>(kind);
    }
    Control(const CDialog& dialog, int id, KindMask kinds);

    // Runs fn(state) on the UI thread when the control exists; returns fallback otherwise.
    // A non-null change marks what the view must show anew afterwards.
    template <typename R, typename F>
    R apply(R fallback, int change, F&& fn) const;
    template <typename F>
    void change(int what, F&& fn) const;
    detail::DialogCore* core() const { return core_.get(); }

  private:
    std::shared_ptr<detail::DialogCore> core_;
    int id_ = -1;
    KindMask kinds_ = kAnyKind;
};

// Base of the handle classes that reach only controls of the given kinds.
template <ControlKind... Kinds>
class HandleOf : public Control {
  public:
    HandleOf() = default;
    HandleOf(const CDialog& dialog, int id) : Control(dialog, id, (kindBit(Kinds) | ...)) {}
};

// Push button or check box.
class Button : public HandleOf<ControlKind::PushButton, ControlKind::CheckBox> {
  public:
    using HandleOf::HandleOf;
    void SetCheck(int checked);  // 0 or 1
    int GetCheck() const;
};

class Edit : public HandleOf<ControlKind::Edit> {
  public:
    using HandleOf::HandleOf;
};

class ComboBox : public HandleOf<ControlKind::ComboBox> {
  public:
    using HandleOf::HandleOf;
    void ResetContent();  // removes all items, the selection and the edit field's text
    // Inserts before index (-1 appends); returns the item's index or -1 when index is past the
    // end. Items keep the position they were inserted at.
    // A wide item shows the same whatever the system code page (texts as SetWindowText's).
    int InsertString(int index, const std::string& text);
    int InsertString(int index, const std::u16string& text);
    int AddString(const std::string& text) { return InsertString(-1, text); }
    int AddString(const std::u16string& text) { return InsertString(-1, text); }
    int DeleteString(int index);  // returns the remaining count or -1
    int GetCount() const;
    std::string GetLBText(int index) const;
    std::u16string GetLBTextW(int index) const;
    // Selects an item and shows its text in the edit field; -1 or an index past the end clears
    // the selection. Returns the index selected, or -1.
    int SetCurSel(int index);
    int GetCurSel() const;  // -1 when nothing is selected, also after the user typed text

  private:
    int InsertText(int index, const detail::WindowText& text);
    detail::WindowText ItemText(int index) const;
};

class ProgressBar : public HandleOf<ControlKind::ProgressBar> {
  public:
    using HandleOf::HandleOf;
    void SetRange(int lower, int upper);
    int SetPos(int pos);  // clamped to the range; returns the previous position
    int GetPos() const;
};

class TrackBar : public HandleOf<ControlKind::TrackBar> {
  public:
    using HandleOf::HandleOf;
    void SetRange(int lower, int upper, bool redraw = false);
    void SetPos(int pos);  // clamped to the range; sends no notification
    int GetPos() const;
};

// List view in report style.
class ListView : public HandleOf<ControlKind::ListView> {
  public:
    using HandleOf::HandleOf;
    // Inserts a left-aligned column of the given width in pixels; returns its index.
    int InsertColumn(int index, const std::string& heading, int widthPixels);
    int GetColumnCount() const;
    int GetColumnWidth(int index) const;
    // Inserts a row before index (past the end appends) with text in column 0; returns its index.
    int InsertItem(int index, const std::string& text);
    bool SetItemText(int row, int column, const std::string& text);
    std::string GetItemText(int row, int column) const;
    bool DeleteItem(int row);
    bool DeleteAllItems();
    int GetItemCount() const;
};

class ListBox : public HandleOf<ControlKind::ListBox> {
  public:
    using HandleOf::HandleOf;
    // Inserts before index (-1 appends); returns the line's index or -1 when past the end.
    int InsertString(int index, const std::string& text);
    int AddString(const std::string& text) { return InsertString(-1, text); }
    int DeleteString(int index);  // returns the remaining count or -1
    // Appends the lines, then deletes the oldest until at most keepAtMost remain: one change of
    // the list however many lines come and go. Returns the last line's index, or -1 when the
    // list is empty.
    int AppendStrings(const std::vector<std::string>& texts, int keepAtMost);
    void ResetContent();
    int GetCount() const;
    std::string GetText(int index) const;
    // Scrolls so that line index is the first shown (as far as the list can scroll).
    int SetTopIndex(int index);
    int GetTopIndex() const;
    int GetCurSel() const;
};

// IP address control: four fields of 0..255, each of which may be blank.
class IpAddressControl : public HandleOf<ControlKind::IpAddress> {
  public:
    using HandleOf::HandleOf;
    using Fields = std::array<std::optional<std::uint8_t>, 4>;
    void SetAddress(std::uint8_t first, std::uint8_t second, std::uint8_t third,
                    std::uint8_t fourth);
    // Reads the four fields (a blank field reads 0); returns the number of non-blank fields.
    int GetAddress(std::uint8_t& first, std::uint8_t& second, std::uint8_t& third,
                   std::uint8_t& fourth) const;
    void ClearAddress();  // all four fields blank
    bool IsBlank() const;
    void SetFields(const Fields& fields);
    Fields GetFields() const;
};

class TabControl : public HandleOf<ControlKind::TabControl> {
  public:
    using HandleOf::HandleOf;
    int InsertItem(int index, const std::string& caption);  // returns the index or -1
    bool DeleteAllItems();
    int GetItemCount() const;
    std::string GetItemText(int index) const;
    int SetCurSel(int index);  // returns the previous selection; sends no notification
    int GetCurSel() const;     // -1 when no tab is selected
    // Rectangle of one tab in pixels, relative to the tab control.
    Rect GetItemRect(int index) const;
    // Sets the height of every tab in pixels (each tab keeps the width of its caption);
    // returns the previous size of the first tab.
    Size SetItemSize(Size size);
    // The tab control's own area in pixels, with its top-left corner at 0,0.
    Rect GetClientRect() const;
};

class IconControl : public HandleOf<ControlKind::Icon> {
  public:
    using HandleOf::HandleOf;
    void SetIcon(std::shared_ptr<const Icon> icon);
    std::shared_ptr<const Icon> GetIcon() const;
};

}  // namespace qhn::ui
