#pragma once

#include <optional>

#include "ui/wait_cursor.h"

namespace qhn::shell {

// Runs a dialog's long work one step per tick of a window timer, so that the window repaints
// between two steps. A step is a member function of the dialog: it does one piece of the work and
// then names the step of the next tick with Continue, or ends the run with End. Each tick stops
// the timer before its step runs and only Continue arms it again, so no tick comes while a step
// blocks in a library call or shows a message. The wait cursor shows from Start to End.
template <typename Dialog>
class TimerSteps {
  public:
    using Step = void (Dialog::*)();

    TimerSteps(Dialog& dialog, int timerId) : dialog_(dialog), timerId_(timerId) {}

    void Start(Step first) {
        busy_.emplace();
        Continue(first);
    }
    void Continue(Step next) {
        next_ = next;
        dialog_.SetTimer(timerId_, kShortestPeriod);
    }
    // No step follows and the wait cursor goes; also for a window closed in the middle of a run.
    void End() {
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
    Step next_ = nullptr;
    std::optional<ui::CWaitCursor> busy_;
};

}  // namespace qhn::shell
