#pragma once

#include <string>

namespace qhn::device_utility {

// Control id of the main window's one-line outcome text.
constexpr int kStatusLineId = 1002;

// Replaces the text of the main window's status line; does nothing when there is no main window.
void WriteStatusLine(const std::string& text);

// While one that keeps is alive, WriteStatusLine leaves the status line as it is: the pages read
// the device again after an apply without replacing the apply's outcome. UI thread only.
class StatusLineKept {
  public:
    explicit StatusLineKept(bool keep);
    ~StatusLineKept();
    StatusLineKept(const StatusLineKept&) = delete;
    StatusLineKept& operator=(const StatusLineKept&) = delete;

  private:
    const bool keep_;
};

}  // namespace qhn::device_utility
