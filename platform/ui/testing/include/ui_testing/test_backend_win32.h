#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ui/dialog.h"

namespace qhn::ui::win32 {

class Win32Backend;

// The Win32 backend as tests show windows on it, with the calls of every backend's TestBackend
// (ui_testing/test_backends.h): the system's own dialogs, under Wine on a display. Construct it
// on the test's thread, which becomes the UI thread.
class TestBackend {
  public:
    static constexpr const char* kName = "Win32";
    // The result of a dialog ended because it was still open after a generous while.
    static constexpr int kStillOpen = -1;

    TestBackend();
    ~TestBackend();
    TestBackend(const TestBackend&) = delete;
    TestBackend& operator=(const TestBackend&) = delete;

    // Runs dialog modally; once its window is on the screen and ready() holds, check runs inside
    // the modal loop and the dialog ends with kIdOk. A dialog still open after a generous while
    // is ended with kStillOpen. Returns what DoModal returned.
    int runShown(CDialog& dialog, const std::function<void()>& check,
                 const std::function<bool()>& ready = {});
    // Runs dialog modally until it ends by itself, or is ended with kStillOpen after a generous
    // while; returns what DoModal returned.
    int runModal(CDialog& dialog);
    // Handles messages until condition holds; false when it still does not after a generous
    // while.
    bool runUntil(const std::function<bool()>& condition);
    // Selects tab index of the dialog's tab control tabsId as a click would (the dialog hears of
    // the change) and lets the window redraw.
    void selectTab(CDialog& dialog, int tabsId, int index);

    std::string caption(const CDialog& dialog) const;
    Size clientSize(const CDialog& dialog) const;
    // The template's size in pixels as the dialog manager converts dialog units for the window.
    Size templateSize(const CDialog& dialog) const;
    // win32::layoutFaults (ui_testing/checks_win32.h), leaving the texts named short of room in
    // the Windows dialog font unmeasured.
    std::vector<std::string> layoutFaults(const CDialog& dialog,
                                          const std::set<std::string>& shortOfRoomOnWindows = {});
    // What is wrong with a child page shown on its host's tab control tabsId: the page not
    // shown, not wholly inside the tab control, over the tabs, or a control cut off at its edge.
    std::vector<std::string> pageFaults(const CDialog& host, int tabsId, const CDialog& page);
    // Saves <pathWithoutExtension>.bmp of the window as the screen shows it now.
    bool saveScreenshot(const CDialog& dialog, const std::string& pathWithoutExtension);

  private:
    std::unique_ptr<Win32Backend> backend_;
};

}  // namespace qhn::ui::win32
