#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ui/backend.h"
#include "ui/dialog.h"

namespace qhn::ui::headless {

// A message box or file dialog that the program showed.
struct Shown {
    enum class Kind { MessageBox, FileDialog };
    Kind kind = Kind::MessageBox;
    std::string caption;              // message box caption
    std::string text;                 // message box text, or the file dialog's filter
    int result = 0;                   // the button that answered the message box
    std::optional<std::string> path;  // the file chosen, nothing when cancelled
};

// The headless backend: windows exist only as state in memory, time is a virtual clock, and
// message boxes and file dialogs are answered from scripts. Construct one on the test's thread,
// which becomes the UI thread; it installs itself for its lifetime.
class Session : public detail::Backend {
  public:
    Session();
    ~Session() override;

    // Virtual clock, in milliseconds since the session started.
    std::int64_t now() const { return now_; }
    // Moves the clock forward by ms, firing every timer that falls due on the way, in due order
    // (equal due times in the order they were armed). Cross-thread calls are served first.
    void advance(unsigned ms);
    // Advances from one due timer to the next until condition holds; false when it still does
    // not after maxMs of virtual time.
    bool runUntil(const std::function<bool()>& condition, unsigned maxMs = 600000);
    // Advances until no timer is armed; false when timers still run after maxMs.
    bool runUntilIdle(unsigned maxMs = 600000);
    // Local time at clock 0; GetLocalTime() returns it plus now().
    void setLocalTime(const LocalTime& start);

    // Serves calls that other threads are waiting on; returns how many ran.
    int pump();
    // Serves calls until condition holds; false when it does not within the real-time timeout.
    bool pumpUntil(const std::function<bool()>& condition,
                   std::chrono::milliseconds timeout = std::chrono::seconds(20));

    // Answers for the next message boxes, in order; without one a box answers kIdOk.
    // whileOpen runs while the box is open (a nested message loop may fire timers there).
    void answerMessageBox(int result = kIdOk, std::function<void()> whileOpen = {});
    // Answers for the next file dialogs, in order: a path, or nothing for Cancel. Without one a
    // file dialog is cancelled.
    void answerFileDialog(std::optional<std::string> path);
    // Everything shown so far, in order.
    std::vector<Shown> shown() const;
    std::vector<std::string> messageTexts() const;
    void clearShown();

    // Steps of the scripted user, run in order by a modal loop (DoModal) whenever it is idle.
    // When no step is left, the user presses Escape on the dialog.
    void whenIdle(std::function<void()> step);
    // The innermost dialog running a modal loop or opened by a DialogDriver, or nullptr.
    CDialog* activeDialog() const;

    // Whether a top-level window takes user input now: it is the innermost open dialog and no
    // message box or file dialog is open.
    bool takesInput(const detail::DialogCore& window) const;

    // Timers armed for a dialog, for tests: (id, period) in due order.
    std::vector<std::pair<int, unsigned>> armedTimers(const CDialog& dialog) const;

    // Backend.
    detail::BaseUnits baseUnits(const DialogTemplate& font) override;
    Size textExtent(const DialogTemplate& font, const std::string& text) override;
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
    void pause(unsigned ms) override;
    LocalTime localTime() override;

    // For DialogDriver: a window opened without a modal loop. Once ended it is destroyed
    // after the action or timer that ended it, as its modal loop would.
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
    struct MessageBoxAnswer {
        int result;
        std::function<void()> whileOpen;
    };

    // Fires the earliest timer due at or before limit; false when none is.
    bool fireNextTimer(std::int64_t limit);
    void popActive(detail::DialogCore* dialog);
    std::optional<std::int64_t> nextDue() const;

    Backend* previous_;
    std::atomic<std::int64_t> now_{0};  // read by library threads through GetLocalTime
    std::uint64_t timerOrder_ = 0;
    std::vector<Timer> timers_;
    std::int64_t startTime_;
    std::vector<detail::DialogCore*> active_;  // modal loops and driven windows, innermost last
    std::vector<detail::DialogCore*> driven_;
    std::deque<std::function<void()>> userSteps_;
    int openBoxes_ = 0;  // message boxes open on the UI thread

    mutable std::mutex scriptMutex_;  // scripts and log: message boxes may come from any thread
    std::deque<MessageBoxAnswer> messageBoxAnswers_;
    std::deque<std::optional<std::string>> fileAnswers_;
    std::vector<Shown> shown_;
};

}  // namespace qhn::ui::headless
