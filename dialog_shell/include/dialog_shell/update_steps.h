#pragma once

#include <cstdint>
#include <optional>

#include "ui/wait_cursor.h"

namespace qhn::shell {

// Runs a firmware update one step per tick of a window timer, so that the window repaints between
// two steps. A step is a member function of the dialog: it makes its library call and then names
// the step of the next tick with Continue, or ends the update. Each tick stops the timer before
// its step runs and only Continue arms it again, so no tick comes while a step blocks in a
// library call or a message is open. The wait cursor shows from Start until the update ends.
template <typename Dialog>
class UpdateSteps {
  public:
    using Step = void (Dialog::*)();

    // onEnded runs when an update has ended with its message, once the user has closed the box.
    UpdateSteps(Dialog& dialog, int timerId, Step onEnded)
        : dialog_(dialog), timerId_(timerId), onEnded_(onEnded) {}

    void Start(Step first) {
        busy_.emplace();
        Continue(first);
    }
    void Continue(Step next) {
        next_ = next;
        dialog_.SetTimer(timerId_, kShortestPeriod);
    }
    // True when a library call returned 1; otherwise ends the update with failureText.
    bool Succeeded(std::int32_t status, const char* failureText) {
        if (status != 1) End(failureText);
        return status == 1;
    }
    // Ends the update with a message box.
    void End(const char* message) {
        Stop();
        dialog_.MessageBox(message);
        (dialog_.*onEnded_)();
    }
    // Ends the update silently: no step follows and the wait cursor goes (a closed window).
    void Stop() {
        busy_.reset();
        next_ = nullptr;
    }

    // For the dialog's OnTimer: runs the due step and returns true when timerId is the steps'
    // timer; returns false for any other timer.
    bool OnTimer(int timerId) {
        if (timerId != timerId_) return false;
        dialog_.KillTimer(timerId_);
        if (next_ != nullptr) (dialog_.*next_)();
        return true;
    }

  private:
    static constexpr unsigned kShortestPeriod = 0;  // the shortest interval the system allows

    Dialog& dialog_;
    const int timerId_;
    const Step onEnded_;
    Step next_ = nullptr;
    std::optional<ui::CWaitCursor> busy_;
};

}  // namespace qhn::shell
