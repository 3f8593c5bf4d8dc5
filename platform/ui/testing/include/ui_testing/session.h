#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/dialog.h"

namespace qhn::ui::headless {

class HeadlessBackend;
class DialogDriver;

// A message box or file dialog that the program showed.
struct Shown {
    enum class Kind { MessageBox, FileDialog };
    Kind kind = Kind::MessageBox;
    std::string caption;              // message box caption
    std::string text;                 // message box text, or the file dialog's filter
    int result = 0;                   // the button that answered the message box
    std::optional<std::string> path;  // the file chosen, nothing when cancelled
};

// A test's run of the headless backend: windows exist only as state in memory, time is a
// virtual clock, and message boxes and file dialogs are answered from scripts. Construct one on
// the test's thread, which becomes the UI thread; it installs the backend for its lifetime.
class Session {
  public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Virtual clock, in milliseconds since the session started.
    std::int64_t now() const;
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

    // Timers armed for a dialog: (id, period) in due order.
    std::vector<std::pair<int, unsigned>> armedTimers(const CDialog& dialog) const;
    // Times the wait cursor was shown, nested showings counted once.
    int busyPeriods() const;

  private:
    class Script;
    friend class DialogDriver;

    std::unique_ptr<Script> script_;
    std::unique_ptr<HeadlessBackend> backend_;
};

}  // namespace qhn::ui::headless
