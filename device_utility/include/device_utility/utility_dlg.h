#pragma once

#include <array>
#include <string>

#include "device_utility/page_index.h"
#include "device_utility/pages/battery/battery_page.h"
#include "device_utility/pages/config1/config1_page.h"
#include "device_utility/pages/config2/config2_page.h"
#include "device_utility/pages/config3/config3_page.h"
#include "device_utility/pages/event/event_page.h"
#include "device_utility/pages/gsensor/gsensor_page.h"
#include "device_utility/pages/ibutton/ibutton_page.h"
#include "device_utility/pages/rfid/rfid_page.h"
#include "device_utility/pages/tracker/tracker_page.h"
#include "device_utility/settings_files.h"
#include "dialog_shell/shell_dialog.h"

namespace qhn::device_utility {

// Main window of the device utility: connects the device control library, hosts the nine tab
// pages and lets each start its refreshes when it is shown, saves the settings to the device's
// flash, and shows every outcome in its status line.
class CQHN5876_UtilityDlg : public shell::ShellDialog {
  public:
    CQHN5876_UtilityDlg();
    // Destroys the window while the pages still exist, so the library is disconnected first.
    ~CQHN5876_UtilityDlg() override;

    bool OnInitDialog() override;
    void OnDestroy() override;
    // "Export settings..." and "Apply settings..." of the system menu, then the shell's entries.
    void OnSysCommand(unsigned command) override;

    TabPage& Page(PageIndex page) { return *pages_[static_cast<std::size_t>(TabOf(page))]; }

  private:
    void CreatePages();
    void OnTabSelectionChanged();
    // Shows the page and lets it start its refreshes.
    void ActivatePage(PageIndex index);
    void OnSave();
    // The window's own status line; pages reach it through the application's main window.
    void ShowStatus(const std::string& text);

    CDialogConfigTab1 config1_;
    CDialogConfigTab2 config2_;
    CDialogConfigTab3 config3_;
    CDialogConfigTab4 gsensor_;
    CDialogConfigTab5 ibutton_;
    CDialogConfigTab6 rfid_;
    CDialogConfigTab7 tracker_;
    CDialogConfigTab8 battery_;
    CDialogConfigTab9 event_;
    // The pages in PageIndex order; the tabs take their captions from them.
    const std::array<TabPage*, kPageCount> pages_;
    SettingsFiles settingsFiles_;
};

}  // namespace qhn::device_utility
