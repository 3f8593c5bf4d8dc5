#pragma once

namespace qhn::ui {

// Shows the wait cursor for its lifetime (UI thread only; nests). The framework already shows it
// while a handler of user input runs (clicks, selections, keys, system commands) and during
// Pause; a timer handler that blocks in a library call makes one itself.
class CWaitCursor {
  public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};

}  // namespace qhn::ui
