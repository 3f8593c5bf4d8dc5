/*
 * Lays out the Config 1 page as a single table of controls: framed boxes for system information,
 * WWAN, IO board, Wi-Fi, SIM card, Bluetooth, GPS and watchdog. Each setting has an edit showing
 * the device's value, next to it a combo for choosing a new one, and a button that sends the
 * choice. The page's tables refer to these controls by their ids, while labels and frames carry
 * kUnaddressed because no code looks them up. Values that can only be read, such as the versions
 * and the input voltage, have an edit but no combo.
 */
#include "config1_template.h"

#include "page_template.h"

namespace qhn::device_utility {

using ui::ControlKind;

// The template is built once, on the first call, and the same object is returned each time. The
// four numbers of a control are left, top, width and height. Both columns of boxes end at 228, as
// 192 + 36 and 172 + 56 show. A label 8 high sits 3 below the top of its 14 high edit, which
// centres it. A combo's height includes its dropped list, so it may reach past its frame: the GPS
// combo ends at 205 + 50 = 255. The timeout combo gets 150, as it lists a range of numbers.
const ui::DialogTemplate& Config1Template() {
    // Group boxes come first, so that the controls they frame are drawn over them.
    // clang-format off
    static const ui::DialogTemplate pageTemplate = PageTemplate(129, {
        {kUnaddressed, ControlKind::GroupBox, "System Info", 7, 7, 452, 48},
        {kUnaddressed, ControlKind::GroupBox, "WWAN", 7, 58, 227, 48},
        {kUnaddressed, ControlKind::GroupBox, "IO Board", 239, 58, 220, 32},
        {kUnaddressed, ControlKind::GroupBox, "Wi-Fi", 239, 94, 220, 74},
        {kUnaddressed, ControlKind::GroupBox, "SIM Card", 7, 110, 227, 35},
        {kUnaddressed, ControlKind::GroupBox, "Bluetooth", 7, 150, 227, 37},
        {kUnaddressed, ControlKind::GroupBox, "GPS", 7, 192, 227, 36},
        {kUnaddressed, ControlKind::GroupBox, "WDT", 239, 172, 220, 56},

        {kUnaddressed, ControlKind::Static, "BIOS Version :", 10, 20, 56, 8, kRowLabel},
        // The BIOS version is a device text of up to 31 characters: it scrolls within its field.
        {kBiosVersionEdit, ControlKind::Edit, "", 69, 17, 52, 14, kScrollingStatusEdit},
        {kUnaddressed, ControlKind::Static, "MCU Version :", 136, 20, 56, 8, kRowLabel},
        {kMcuVersionEdit, ControlKind::Edit, "", 195, 17, 52, 14, kStatusEdit},
        {kUnaddressed, ControlKind::Static, "Hardware Version :", 252, 20, 78, 8, kRowLabel},
        {kHardwareVersionEdit, ControlKind::Edit, "", 333, 17, 52, 14, kStatusEdit},
        {kUnaddressed, ControlKind::Static, "Ignition :", 10, 39, 56, 8, kRowLabel},
        {kIgnitionEdit, ControlKind::Edit, "", 69, 36, 52, 14, kStatusEdit},
        {kUnaddressed, ControlKind::Static, "Input Voltage :", 128, 39, 64, 8, kRowLabel},
        {kInputVoltageEdit, ControlKind::Edit, "", 195, 36, 52, 14, kStatusEdit},
        {kUnaddressed, ControlKind::Static, "Frequency-In :", 252, 39, 78, 8, kRowLabel},
        {kInputFrequencyEdit, ControlKind::Edit, "", 333, 36, 52, 14, kStatusEdit},
        {kSystemInfoUpdateButton, ControlKind::PushButton, "Update", 398, 17, 50, 32},

        {kUnaddressed, ControlKind::Static, "WWAN :", 12, 71, 63, 8, kRowLabel},
        {kWwanEdit, ControlKind::Edit, "", 78, 68, 40, 14, kStatusEdit},
        {kWwanCombo, ControlKind::ComboBox, "", 122, 68, 48, 50, kValueCombo},
        {kUnaddressed, ControlKind::Static, "WWAN Wakeup :", 12, 89, 63, 8, kRowLabel},
        {kWwanWakeupEdit, ControlKind::Edit, "", 78, 86, 40, 14, kStatusEdit},
        {kWwanWakeupCombo, ControlKind::ComboBox, "", 122, 86, 48, 50, kValueCombo},
        {kWwanSetButton, ControlKind::PushButton, "Set", 177, 70, 50, 27},

        {kUnaddressed, ControlKind::Static, "IO Board Type :", 244, 72, 86, 8, kRowLabel},
        {kIoBoardEdit, ControlKind::Edit, "", 333, 69, 78, 14, kStatusEdit},

        {kUnaddressed, ControlKind::Static, "Wi-Fi 1 (MB):", 242, 111, 50, 8, kRowLabel},
        {kWifi1Edit, ControlKind::Edit, "", 295, 108, 44, 14, kStatusEdit},
        {kWifi1Combo, ControlKind::ComboBox, "", 344, 108, 52, 50, kValueCombo},
        {kUnaddressed, ControlKind::Static, "Wi-Fi 2 (IO):", 242, 130, 50, 8, kRowLabel},
        {kWifi2Edit, ControlKind::Edit, "", 295, 127, 44, 14, kStatusEdit},
        {kWifi2Combo, ControlKind::ComboBox, "", 344, 127, 52, 50, kValueCombo},
        {kUnaddressed, ControlKind::Static, "Wi-Fi 3 (IO):", 242, 148, 50, 8, kRowLabel},
        {kWifi3Edit, ControlKind::Edit, "", 295, 145, 44, 14, kStatusEdit},
        {kWifi3Combo, ControlKind::ComboBox, "", 344, 145, 52, 50, kValueCombo},
        {kWifiSetButton, ControlKind::PushButton, "Set", 403, 111, 50, 44},

        {kUnaddressed, ControlKind::Static, "SIM Card :", 10, 126, 51, 8, kRowLabel},
        {kSimCardEdit, ControlKind::Edit, "", 64, 123, 20, 14, kStatusEdit},
        {kSimCardCombo, ControlKind::ComboBox, "", 89, 123, 60, 50, kValueCombo},
        {kSimCardSelectButton, ControlKind::PushButton, "Select SIM Card", 153, 123, 74, 14},

        {kUnaddressed, ControlKind::Static, "BT :", 12, 167, 41, 8, kRowLabel},
        {kBtEdit, ControlKind::Edit, "", 56, 164, 40, 14, kStatusEdit},
        {kBtCombo, ControlKind::ComboBox, "", 101, 164, 48, 50, kValueCombo},
        {kBtSetButton, ControlKind::PushButton, "Set", 153, 164, 74, 14},

        {kUnaddressed, ControlKind::Static, "GPS :", 12, 208, 41, 8, kRowLabel},
        {kGpsEdit, ControlKind::Edit, "", 56, 205, 40, 14, kStatusEdit},
        {kGpsCombo, ControlKind::ComboBox, "", 101, 205, 48, 50, kValueCombo},
        {kGpsSetButton, ControlKind::PushButton, "Set", 153, 205, 74, 14},

        {kUnaddressed, ControlKind::Static, "WDT :", 242, 189, 37, 8, kRowLabel},
        {kWdtEdit, ControlKind::Edit, "", 282, 186, 40, 14, kStatusEdit},
        {kWdtCombo, ControlKind::ComboBox, "", 327, 186, 48, 50, kValueCombo},
        {kWdtSetButton, ControlKind::PushButton, "Set WDT", 379, 186, 74, 14},
        {kUnaddressed, ControlKind::Static, "Time out :", 242, 211, 37, 8, kRowLabel},
        {kWdtTimeoutEdit, ControlKind::Edit, "", 282, 208, 40, 14, kStatusEdit},
        {kWdtTimeoutCombo, ControlKind::ComboBox, "", 327, 208, 48, 150, kValueCombo},
        {kWdtTimeoutSetButton, ControlKind::PushButton, "Set WDT timeout", 379, 208, 74, 14},
    });
    // clang-format on
    return pageTemplate;
}

}  // namespace qhn::device_utility
