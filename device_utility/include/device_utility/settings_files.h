#pragma once

#include <functional>
#include <string>

#include "ui/dialog.h"

namespace qhn::device_utility {

// The main window's system-menu commands that move the device's settings to and from a profile
// file, through the same component as qhn-device (device_settings). Each asks for the file,
// writes its outcome into the status line and, where anything failed, lists it in one box.
class SettingsFiles {
  public:
    using StatusLine = std::function<void(const std::string& text)>;

    SettingsFiles(ui::CDialog& window, StatusLine status);

    // The device's settings (without access keys) into a profile the user names.
    void Export();
    // A profile the user picks: the settings that differ are written and read back; nothing is
    // written from an invalid file. True when the profile's settings went to the device.
    bool Apply();

  private:
    ui::CDialog& window_;
    StatusLine status_;
};

// System-menu commands of the two entries (multiples of 16, after the About box's).
constexpr unsigned kExportSettingsCommand = 0x0020;
constexpr unsigned kApplySettingsCommand = 0x0030;

}  // namespace qhn::device_utility
