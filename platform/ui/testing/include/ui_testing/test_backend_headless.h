#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ui/dialog.h"
#include "ui_testing/session.h"

namespace qhn::ui::headless {

// The headless backend as tests show windows on it, with the calls of every backend's
// TestBackend (ui_testing/test_backends.h). Time is the session's virtual clock; construct it on
// the test's thread, which becomes the UI thread.
class TestBackend {
  public:
    static constexpr const char* kName = "Headless";

    Session& session() { return session_; }

    // Runs dialog modally; once its window is shown and ready() holds, check runs inside the
    // modal loop and the dialog ends with kIdOk. Returns what DoModal returned.
    int runShown(CDialog& dialog, const std::function<void()>& check,
                 const std::function<bool()>& ready = {});
    // Runs dialog modally until it ends by itself; returns what DoModal returned.
    int runModal(CDialog& dialog);
    // Fires the timers on the virtual clock and serves calls from other threads as they come,
    // until condition holds; false when it still does not after a generous while (a minute).
    bool runUntil(const std::function<bool()>& condition);
    // Selects tab index of the dialog's tab control tabsId as a user would.
    void selectTab(CDialog& dialog, int tabsId, int index);

    std::string caption(const CDialog& dialog) const;
    Size clientSize(const CDialog& dialog) const;
    // The template's size in pixels of the headless base units (6 x 13).
    Size templateSize(const CDialog& dialog) const;
    // Nothing is drawn, so no text is measured: the faults are those of the template itself
    // (ui_testing/template_check.h). The texts named short of room are those of the Win32 check.
    std::vector<std::string> layoutFaults(const CDialog& dialog,
                                          const std::set<std::string>& shortOfRoomOnWindows = {});
    // What is wrong with a child page shown on its host's tab control tabsId: the page not
    // shown, not wholly inside the tab control, over the tabs, or a control cut off at its edge.
    std::vector<std::string> pageFaults(const CDialog& host, int tabsId, const CDialog& page);
    // Headless windows draw nothing: nothing is saved, and that is no failure.
    bool saveScreenshot(const CDialog& dialog, const std::string& pathWithoutExtension);

  private:
    Session session_;
};

}  // namespace qhn::ui::headless
