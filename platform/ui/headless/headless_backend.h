#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "backend.h"
#include "ui/dialog.h"

namespace qhn::ui::headless {

// The user a headless backend plays against: answers message boxes and file dialogs and acts
// whenever a modal loop is idle. Called on the UI thread.
class ScriptedUser {
  public:
    struct MessageBoxAnswer {
        int result = kIdOk;
        std::function<void()> whileOpen;  // runs while the box is open
    };

    virtual ~ScriptedUser() = default;
    virtual MessageBoxAnswer messageBox(const std::string& caption, const std::string& text) = 0;
    // A path, or nothing for Cancel.
    virtual std::optional<std::string> openFile(const std::string& filter) = 0;
    // A path to save to; the user answers it as an open dialog unless told apart.
    virtual std::optional<std::string> saveFile(const std::string& filter) {
        return openFile(filter);
    }
    // The next thing the user does in an idle modal loop; empty when nothing is left, and the
    // user then presses Escape.
    virtual std::function<void()> nextStep() = 0;
};

// The headless backend: windows exist only as state in memory and time is a virtual clock.
// Without a scripted user every message box answers OK, every file dialog is cancelled and a
// modal dialog is cancelled as soon as it is idle. Construct it on the thread that becomes the
// UI thread; it installs itself for its lifetime.
class HeadlessBackend : public detail::Backend {
  public:
    explicit HeadlessBackend(ScriptedUser* user = nullptr);
    ~HeadlessBackend() override;

    // The virtual clock and the serving of cross-thread calls, as a test's Session drives them
    // (ui_testing/session.h says what each does).
    std::int64_t now() const { return now_; }
    void advance(unsigned ms);
    bool runUntil(const std::function<bool()>& condition, unsigned maxMs);
    bool runUntilIdle(unsigned maxMs);
    void setLocalTime(const LocalTime& start);
    int pump();
    bool pumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout);
    // The innermost dialog running a modal loop or opened by a driver, or nullptr.
    CDialog* activeDialog() const;
    // Timers armed for a dialog: (id, period) in due order.
    std::vector<std::pair<int, unsigned>> armedTimers(const CDialog& dialog) const;

    // Times the wait cursor was shown (nested showings count once).
    int busyPeriods() const { return busyPeriods_; }

    // Whether a top-level window takes user input now: it is the innermost open dialog and no
    // message box or file dialog is open.
    bool takesInput(const detail::DialogCore& window) const;

    // Backend.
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
    void setBusy(bool busy) override;
    LocalTime localTime() override;

    // The shortest timer period of the virtual clock, which a period of 0 stands for.
    static constexpr unsigned kMinimumTimerPeriodMs = 10;

    // For a driver that plays the user: a window opened without a modal loop. Once ended it is
    // destroyed after the action or timer that ended it, as its modal loop would.
    void openDriven(detail::DialogCore* dialog);
    void closeDriven(detail::DialogCore* dialog);
    void settle();

  private:
    struct Timer {
        detail::DialogCore* dialog;
        int id;
        unsigned period;
        std::int64_t due;
        std::uint64_t order;
    };

    // Fires the earliest timer due at or before limit; false when none is.
    bool fireNextTimer(std::int64_t limit);
    void popActive(detail::DialogCore* dialog);
    std::optional<std::int64_t> nextDue() const;

    ScriptedUser* user_;
    Backend* previous_;
    std::atomic<std::int64_t> now_{0};  // read by library threads through GetLocalTime
    std::uint64_t timerOrder_ = 0;
    std::vector<Timer> timers_;
    std::atomic<std::int64_t> startTime_;      // the same: callbacks stamp their events with it
    std::vector<detail::DialogCore*> active_;  // modal loops and driven windows, innermost last
    std::vector<detail::DialogCore*> driven_;
    int openBoxes_ = 0;  // message boxes open on the UI thread
    int busyDepth_ = 0;
    int busyPeriods_ = 0;
};

}  // namespace qhn::ui::headless
