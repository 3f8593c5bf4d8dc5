#pragma once

#include <array>
#include <string>

#include "device_utility/pages/battery_page.h"
#include "device_utility/pages/config1_page.h"
#include "device_utility/pages/config2_page.h"
#include "device_utility/pages/config3_page.h"
#include "device_utility/pages/event_page.h"
#include "device_utility/pages/gsensor_page.h"
#include "device_utility/pages/ibutton_page.h"
#include "device_utility/pages/rfid_page.h"
#include "device_utility/pages/tracker_page.h"
#include "device_utility/settings_files.h"
#include "dialog_shell/shell_dialog.h"

namespace qhn::device_utility {

// Main window of the device utility: connects the device control library, hosts the nine tab
// pages and lets each start its refreshes when it is shown, saves the settings to the device's
// flash, and shows every outcome in its status line.
class CQHN5876_UtilityDlg : public shell::ShellDialog {
  public:
    static constexpr int kPageCount = 9;

    CQHN5876_UtilityDlg();
    // Destroys the window while the pages still exist, so the library is disconnected first.
    ~CQHN5876_UtilityDlg() override;

    bool OnInitDialog() override;
    void OnDestroy() override;
    // "Export settings..." and "Apply settings..." of the system menu, then the shell's entries.
    void OnSysCommand(unsigned command) override;

    TabPage& Page(int index) { return *pages_[static_cast<std::size_t>(index)]; }

  private:
    void CreatePages();
    void OnTabSelectionChanged();
    // Shows the page at index and lets it start its refreshes.
    void ActivatePage(int index);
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
    // The pages in tab order; the tabs take their captions from them.
    const std::array<TabPage*, kPageCount> pages_;
    SettingsFiles settingsFiles_;
};

}  // namespace qhn::device_utility
