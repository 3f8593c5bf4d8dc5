#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/controls.h"
#include "ui/dialog_template.h"
#include "ui/types.h"

namespace qhn::ui {

namespace detail {
class DialogCore;
}

// Entries a dialog appends to its window's system menu.
class SystemMenu {
  public:
    struct Entry {
        bool separator = false;
        unsigned command = 0;
        std::string text;
    };
    void AppendSeparator();
    void AppendItem(unsigned command, const std::string& text);
    const std::vector<Entry>& Entries() const { return entries_; }

  private:
    std::vector<Entry> entries_;
};

// Drawing surface handed to CDialog::OnPaint.
class PaintContext {
  public:
    virtual ~PaintContext() = default;
    // Fills the client area with the background a minimised window's icon stands on.
    virtual void EraseIconBackground() = 0;
    virtual void DrawIcon(int x, int y, const Icon& icon) = 0;
};

// A dialog window made from a template. Derive from it, pass the template to the constructor,
// override the On... handlers and map control notifications in the constructor or in
// OnInitDialog. All handlers run on the UI thread.
class CDialog {
  public:
    explicit CDialog(const DialogTemplate& dialogTemplate, CDialog* parent = nullptr);
    virtual ~CDialog();
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;

    // Creates the window, runs OnInitDialog and the modal loop; returns what EndDialog got.
    int DoModal();
    // Ends the modal loop after the running handler returns.
    void EndDialog(int result);
    // Creates the window as a child page of parent, placed inside parent's control hostId
    // (0 for parent itself). OnInitDialog runs before this returns. Visible only when the
    // template has DialogStyle::Visible.
    bool Create(CDialog& parent, int hostId = 0);
    // Runs OnDestroy and removes the window with its controls and timers (children first).
    void DestroyWindow();
    bool IsWindow() const;

    // Handlers. The defaults of OnOK and OnCancel end the dialog with kIdOk and kIdCancel.
    virtual bool OnInitDialog();
    virtual void OnTimer(int timerId);
    virtual void OnDestroy();
    virtual void OnOK();
    virtual void OnCancel();
    // Default: kScClose cancels the dialog, kScMinimize and kScRestore change IsIconic.
    virtual void OnSysCommand(unsigned command);
    // Default paints nothing beyond the controls.
    virtual void OnPaint(PaintContext& context);
    // Icon shown while the minimised window is dragged; the default has none.
    virtual std::shared_ptr<const Icon> OnQueryDragIcon();

    // Message map: runs handler when control id reports the notification.
    void MapNotify(int id, Notification what, std::function<void()> handler);
    void MapClick(int id, std::function<void()> handler) {
        MapNotify(id, Notification::Clicked, std::move(handler));
    }

    // Window timers: OnTimer(id) every periodMs (0 means the shortest interval the window system
    // allows: 10 ms on the virtual clock, an idle event loop in Qt).
    // Setting an armed id restarts it with the new period. Due timers fire in due order.
    void SetTimer(int id, unsigned periodMs);
    bool KillTimer(int id);

    // Modal message box owned by this dialog; caption empty means the application title.
    int MessageBox(const std::string& text, const std::string& caption = "",
                   MessageBoxType type = MessageBoxType::Ok);
    // Modal file-open dialog with a filter such as "BIN Files (*.BIN)|*.BIN" (pairs of
    // description|pattern). Returns the chosen full path, or nothing when cancelled.
    std::optional<std::string> OpenFileDialog(const std::string& filter);
    // Modal file-save dialog with such a filter; asks before an existing file is replaced.
    std::optional<std::string> SaveFileDialog(const std::string& filter);

    // Blocks the UI thread for ms milliseconds without handling any message.
    void Pause(unsigned ms);

    // Runs fn later on the UI thread, without waiting; callable from any thread. Dropped when
    // this dialog's window is destroyed before it runs (also when it was never created).
    void PostCall(std::function<void()> fn);

    Control GetDlgItem(int id) const { return Control(*this, id); }
    template <typename ControlType>
    ControlType Item(int id) const {
        return ControlType(*this, id);
    }

    void SetWindowText(const std::string& caption);
    std::string GetWindowText() const;
    void ShowWindow(bool show);
    bool IsWindowVisible() const;
    // Moves the window to rect (pixels, in its parent's or host control's coordinates).
    void MoveWindow(const Rect& rect, bool repaint = true);
    Rect GetWindowRect() const;
    Rect GetClientRect() const;  // top-left at 0,0
    // Converts a rectangle in dialog units of this dialog's font to pixels.
    Rect MapDialogRect(const Rect& dialogUnits) const;
    // Paints the window and its controls at once, also while a handler blocks the UI thread.
    void RedrawNow();
    bool IsIconic() const;
    void SetIcon(std::shared_ptr<const Icon> icon, bool big);
    std::shared_ptr<const Icon> GetIcon(bool big) const;
    // The window's system menu, or nullptr when the template has no DialogStyle::SystemMenu.
    // UI thread only.
    SystemMenu* GetSystemMenu();

    CDialog* GetParent() const { return parent_; }
    const DialogTemplate& Template() const { return template_; }

    // For the framework and its backends.
    const std::shared_ptr<detail::DialogCore>& core() const { return core_; }

  private:
    DialogTemplate template_;
    CDialog* parent_;
    std::shared_ptr<detail::DialogCore> core_;
};

// The application's main window (set by CWinAppEx's start-up), or nullptr.
CDialog* GetMainWindow();
void SetMainWindow(CDialog* dialog);

}  // namespace qhn::ui
