#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ui/dialog.h"
#include "ui_testing/qt_backend.h"

namespace qhn::ui::qt {

// The Qt backend as tests show windows on it, with the calls of every backend's TestBackend
// (ui_testing/test_backends.h): real windows, offscreen without a display. Construct it after
// the QApplication, on its thread.
class TestBackend {
  public:
    static constexpr const char* kName = "Qt";
    // The result of a dialog ended because it was still open after a generous while.
    static constexpr int kStillOpen = -1;

    // Runs dialog modally; once its window is on the screen and ready() holds, check runs inside
    // the modal loop and the dialog ends with kIdOk. A dialog still open after a generous while
    // is ended with kStillOpen. Returns what DoModal returned.
    int runShown(CDialog& dialog, const std::function<void()>& check,
                 const std::function<bool()>& ready = {});
    // Runs dialog modally until it ends by itself, or is ended with kStillOpen after a generous
    // while; returns what DoModal returned.
    int runModal(CDialog& dialog);
    // Handles events until condition holds; false when it still does not after a generous while.
    bool runUntil(const std::function<bool()>& condition);
    // Selects tab index of the dialog's tab control tabsId as a click would, and lets the window
    // redraw.
    void selectTab(CDialog& dialog, int tabsId, int index);

    std::string caption(const CDialog& dialog) const;
    Size clientSize(const CDialog& dialog) const;
    // The template's size in pixels, with base units worked out here from the dialog font's
    // metrics as Windows does: the average width of the 52 Latin letters, and the font height.
    Size templateSize(const CDialog& dialog) const;
    // qt::layoutFaults (ui_testing/layout_check.h). Texts short of room in the Windows dialog
    // font are measured all the same: they fit in the font that stands in for it here.
    std::vector<std::string> layoutFaults(const CDialog& dialog,
                                          const std::set<std::string>& shortOfRoomOnWindows = {});
    // What is wrong with a child page shown on its host's tab control tabsId: the page not
    // shown, not wholly inside the tab control, over the tabs, or a control cut off at its edge.
    std::vector<std::string> pageFaults(const CDialog& host, int tabsId, const CDialog& page);
    // Saves <pathWithoutExtension>.png of the window as it is drawn now.
    bool saveScreenshot(const CDialog& dialog, const std::string& pathWithoutExtension);

  private:
    QtBackend backend_;
};

}  // namespace qhn::ui::qt
