#pragma once

#include <windows.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "backend.h"

namespace qhn::ui::win32 {

// The Win32 backend: dialogs made by the system's dialog manager from in-memory templates, its
// common controls, window timers, MessageBoxW and GetOpenFileNameW. Construct it on the UI
// thread; it installs itself for its lifetime.
class Win32Backend : public detail::Backend {
  public:
    Win32Backend();
    ~Win32Backend() override;

    detail::BaseUnits baseUnits(const DialogTemplate& font) override;
    Size textExtent(const DialogTemplate& font, const detail::WindowText& text) override;
    std::unique_ptr<detail::WindowView> createView(detail::DialogCore& dialog) override;
    void runModal(detail::DialogCore& dialog) override;
    void modalEnded(detail::DialogCore& dialog) override;
    void setTimer(detail::DialogCore& dialog, int id, unsigned periodMs) override;
    bool killTimer(detail::DialogCore& dialog, int id) override;
    void windowDestroyed(detail::DialogCore& dialog) override;
    int messageBox(detail::DialogCore* owner, const std::string& text, const std::string& caption,
                   MessageBoxType type) override;
    std::optional<std::string> openFile(detail::DialogCore* owner,
                                        const std::string& filter) override;
    std::optional<std::string> saveFile(detail::DialogCore* owner,
                                        const std::string& filter) override;
    void pause(unsigned ms) override;
    LocalTime localTime() override;
    void setBusy(bool busy) override;

    // The wait cursor is up.
    bool busy() const { return busyDepth_ > 0; }

    // The window of a dialog, or of one of its controls; nullptr when none.
    static HWND windowOf(const detail::DialogCore& dialog);
    static HWND controlWindowOf(const detail::DialogCore& dialog, int id);
    // The window of a dialog's control at index in template order; nullptr when none.
    static HWND controlWindowAt(const detail::DialogCore& dialog, std::size_t index);

  private:
    // The open or save dialog, with the wait cursor off while it is open.
    std::optional<std::string> chooseFile(detail::DialogCore* owner, const std::string& filter,
                                          bool save);

    class NormalCursor;
    static LRESULT CALLBACK wakeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    using IdleTimer = std::pair<detail::DialogCore*, int>;

    // A hidden dialog in the template's font, for its metrics.
    HWND fontProbe(const DialogTemplate& font);
    void forgetIdleTimer(detail::DialogCore& dialog, int id);
    // Whether a window timer is that of a timer of period 0.
    bool idleTimer(HWND window, WPARAM id) const;
    // Fires every timer of period 0 once: the modal loop's idle turn.
    void fireIdleTimers();

    HWND wakeWindow_;  // receives the message that serves queued calls, in any message loop
    std::map<std::pair<std::string, int>, HWND> fontProbes_;
    std::map<detail::DialogCore*, std::set<int>> timers_;
    // Timers of period 0 in arming order. Like Qt's, they fire whenever the modal loop finds
    // nothing queued, so input and painting are served between two of their steps.
    std::vector<IdleTimer> idleTimers_;
    detail::Backend* previous_;
    int busyDepth_ = 0;
    HCURSOR cursorBeforeBusy_ = nullptr;
};

}  // namespace qhn::ui::win32
