#pragma once

#include "ui/dialog.h"

namespace qhn::device_utility {

// A page of the main window's tab host: a child dialog with its tab's caption. The host shows the
// page and then lets it start what it refreshes.
class TabPage : public ui::CDialog {
  public:
    TabPage(const ui::DialogTemplate& pageTemplate, const char* caption)
        : ui::CDialog(pageTemplate), caption_(caption) {}

    const char* Caption() const { return caption_; }

    // Runs each time the tab host has shown the page; a page with nothing to refresh does nothing.
    virtual void OnShownByTabHost() {}
    // Runs when the device's settings were changed behind the page (a profile was applied): a page
    // that has shown values reads them again; one never shown reads them when it is first shown.
    virtual void ReadAgain() {}

  private:
    const char* caption_;
};

}  // namespace qhn::device_utility
