#pragma once

#include <memory>
#include <optional>
#include <string>

#include "call_queue.h"
#include "control_state.h"
#include "ui/dialog_template.h"
#include "ui/types.h"

namespace qhn::ui::detail {

class DialogCore;

// What changed in a dialog window as a whole.
enum WindowChange : int {
    kWindowCaption = 1 << 0,
    kWindowVisible = 1 << 1,
    kWindowGeometry = 1 << 2,
    kWindowIcon = 1 << 3,
    kWindowRepaint = 1 << 4,  // paint the window and all its controls at once
    kWindowIconic = 1 << 5,
};

// A backend's presentation of one dialog window. The core holds the state; a view shows it
// and reports user input back through DialogCore's user... calls. Called on the UI thread.
class WindowView {
  public:
    virtual ~WindowView() = default;
    virtual void controlChanged(ControlState& control, int changes) = 0;
    virtual void windowChanged(int changes) = 0;
};

// Dialog base units of a font, in pixels: the average character width and the font height.
struct BaseUnits {
    int x = 0;
    int y = 0;
};

// What every backend provides. One backend is installed per process at a time; its
// constructing thread is the UI thread.
class Backend {
  public:
    Backend() { calls_.open(this); }
    virtual ~Backend() { calls_.close(this); }
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    CallQueue& calls() { return calls_; }

    virtual BaseUnits baseUnits(const DialogTemplate& font) = 0;
    // Size in pixels of one line of text in the template's font.
    virtual Size textExtent(const DialogTemplate& font, const WindowText& text) = 0;

    // Makes the view of a window whose controls exist; may return nullptr (nothing to show).
    virtual std::unique_ptr<WindowView> createView(DialogCore& dialog) = 0;
    // Runs the modal loop of a created window until it is ended.
    virtual void runModal(DialogCore& dialog) = 0;
    // The window's EndDialog was called.
    virtual void modalEnded(DialogCore& dialog) = 0;

    // A period of 0 is the shortest interval the backend's window system allows.
    virtual void setTimer(DialogCore& dialog, int id, unsigned periodMs) = 0;
    virtual bool killTimer(DialogCore& dialog, int id) = 0;
    // The window is being destroyed: forget its timers and anything else kept for it.
    virtual void windowDestroyed(DialogCore& dialog) = 0;

    // May be called from any thread.
    virtual int messageBox(DialogCore* owner, const std::string& text, const std::string& caption,
                           MessageBoxType type) = 0;
    virtual std::optional<std::string> openFile(DialogCore* owner, const std::string& filter) = 0;
    // A file to write: the dialog asks before an existing file is replaced.
    virtual std::optional<std::string> saveFile(DialogCore* owner, const std::string& filter) = 0;
    virtual void pause(unsigned ms) = 0;
    virtual LocalTime localTime() = 0;
    // The UI thread enters (true) or leaves (false) work that may block it; calls nest. A
    // backend with a pointer shows the wait cursor meanwhile. UI thread only.
    virtual void setBusy(bool busy) { static_cast<void>(busy); }

  protected:
    // Runs fn on the UI thread for owner's window (for the backend itself when there is none)
    // while the caller waits; fallback when that window is gone before fn ran.
    template <typename R, typename F>
    R onUiThread(DialogCore* owner, R fallback, F&& fn) {
        R result = fallback;
        calls_.run(owner != nullptr ? static_cast<const void*>(owner) : this,
                   [&] { result = fn(); });
        return result;
    }

  private:
    CallQueue calls_;
};

Backend* currentBackend();
// Installs the process's backend (nullptr removes it); returns the previous one.
Backend* installBackend(Backend* backend);

}  // namespace qhn::ui::detail
