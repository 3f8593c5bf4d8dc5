#include "config2_template.h"

#include "page_template.h"

namespace qhn::device_utility {

namespace {

using ui::ControlKind;
using ui::Style;

constexpr std::uint32_t kLevelBar = Style::NoTicks;

}  // namespace

const ui::DialogTemplate& Config2Template() {
    // Group boxes come first, so that the controls they frame are drawn over them.
    // clang-format off
    static const ui::DialogTemplate pageTemplate = PageTemplate(130, {
        {kUnaddressed, ControlKind::GroupBox, "Panel Brightness", 7, 7, 235, 34},
        {kUnaddressed, ControlKind::GroupBox, "Audio Volume", 7, 44, 235, 34},
        {kUnaddressed, ControlKind::GroupBox, "GPO", 7, 82, 235, 47},
        {kUnaddressed, ControlKind::GroupBox, "Wake On Lan", 7, 132, 235, 30},
        {kUnaddressed, ControlKind::GroupBox, "External 12V", 7, 166, 235, 28},
        {kUnaddressed, ControlKind::GroupBox, "Video Mode", 7, 198, 235, 29},
        {kUnaddressed, ControlKind::GroupBox, "Auto Backlight", 247, 7, 212, 36},
        {kUnaddressed, ControlKind::GroupBox, "Audio Mute", 247, 47, 212, 50},
        {kUnaddressed, ControlKind::GroupBox, "GPI", 247, 100, 212, 30},
        {kUnaddressed, ControlKind::GroupBox, "Heater", 247, 134, 212, 55},
        {kUnaddressed, ControlKind::GroupBox, "Video Source", 247, 192, 212, 37},

        {kUnaddressed, ControlKind::Static, "Panel Brightness :", 12, 21, 58, 8, kRowLabel},
        {kBrightnessTrackBar, ControlKind::TrackBar, "", 73, 18, 88, 15, kLevelBar},
        {kBrightnessEdit, ControlKind::Edit, "", 165, 18, 16, 14, kScrollingStatusEdit},
        {kBrightnessSetButton, ControlKind::PushButton, "Set", 188, 15, 50, 21},

        {kUnaddressed, ControlKind::Static, "Audio Volume :", 22, 57, 48, 8, kRowLabel},
        {kVolumeTrackBar, ControlKind::TrackBar, "", 73, 55, 88, 15, kLevelBar},
        {kVolumeEdit, ControlKind::Edit, "", 165, 55, 16, 14, kScrollingStatusEdit},
        {kVolumeSetButton, ControlKind::PushButton, "Set", 188, 52, 50, 21},

        {kUnaddressed, ControlKind::Static, "GPO1 :", 50, 93, 24, 8, kRowLabel},
        {kGpo1Edit, ControlKind::Edit, "", 79, 91, 40, 14, kScrollingStatusEdit},
        {kGpo1Combo, ControlKind::ComboBox, "", 124, 91, 48, 50, kValueCombo},
        {kUnaddressed, ControlKind::Static, "GPO2 :", 50, 112, 24, 8, kRowLabel},
        {kGpo2Edit, ControlKind::Edit, "", 79, 110, 40, 14, kScrollingStatusEdit},
        {kGpo2Combo, ControlKind::ComboBox, "", 124, 110, 48, 50, kValueCombo},
        {kGpoSetButton, ControlKind::PushButton, "Set", 178, 94, 50, 27},

        {kUnaddressed, ControlKind::Static, "Wake On Lan :", 26, 145, 48, 8, kRowLabel},
        {kWakeOnLanEdit, ControlKind::Edit, "", 79, 142, 40, 14, kScrollingStatusEdit},
        {kWakeOnLanCombo, ControlKind::ComboBox, "", 124, 142, 48, 50, kValueCombo},
        {kWakeOnLanSetButton, ControlKind::PushButton, "Set", 178, 141, 50, 15},

        {kUnaddressed, ControlKind::Static, "External 12V :", 28, 177, 46, 8, kRowLabel},
        {kExternal12VEdit, ControlKind::Edit, "", 79, 175, 40, 14, kScrollingStatusEdit},
        {kExternal12VCombo, ControlKind::ComboBox, "", 124, 175, 48, 50, kValueCombo},
        {kExternal12VSetButton, ControlKind::PushButton, "Set", 178, 175, 50, 15},

        {kUnaddressed, ControlKind::Static, "Video Mode :", 32, 209, 42, 8, kRowLabel},
        {kVideoModeEdit, ControlKind::Edit, "", 79, 207, 40, 14, kScrollingStatusEdit},
        {kVideoModeCombo, ControlKind::ComboBox, "", 124, 207, 48, 50, kValueCombo},
        {kVideoModeSetButton, ControlKind::PushButton, "Set", 178, 207, 50, 14},

        {kUnaddressed, ControlKind::Static, "Auto Backlight :", 251, 22, 51, 8, kRowLabel},
        {kAutoBacklightEdit, ControlKind::Edit, "", 307, 19, 40, 14, kScrollingStatusEdit},
        {kAutoBacklightCombo, ControlKind::ComboBox, "", 351, 19, 48, 50, kValueCombo},
        {kAutoBacklightSetButton, ControlKind::PushButton, "Set", 405, 16, 50, 21},

        {kUnaddressed, ControlKind::Static, "Speaker :", 271, 58, 32, 8, kRowLabel},
        {kSpeakerEdit, ControlKind::Edit, "", 307, 56, 40, 14, kScrollingStatusEdit},
        {kSpeakerCombo, ControlKind::ComboBox, "", 351, 56, 48, 50, kValueCombo},
        {kUnaddressed, ControlKind::Static, "Line-out :", 271, 77, 32, 8, kRowLabel},
        {kLineOutEdit, ControlKind::Edit, "", 307, 75, 40, 14, kScrollingStatusEdit},
        {kLineOutCombo, ControlKind::ComboBox, "", 351, 75, 48, 50, kValueCombo},
        {kAudioMuteSetButton, ControlKind::PushButton, "Set", 405, 62, 50, 21},

        {kUnaddressed, ControlKind::Static, "GPI1 :", 263, 111, 21, 8, kRowLabel},
        {kGpi1Edit, ControlKind::Edit, "", 289, 109, 40, 14, kScrollingStatusEdit},
        {kUnaddressed, ControlKind::Static, "GPI2 :", 335, 112, 21, 8, kRowLabel},
        {kGpi2Edit, ControlKind::Edit, "", 361, 110, 40, 14, kScrollingStatusEdit},
        {kGpiGetButton, ControlKind::PushButton, "Get", 406, 109, 50, 16},

        {kUnaddressed, ControlKind::Static, "Heater :", 274, 147, 28, 8, kRowLabel},
        {kHeaterEdit, ControlKind::Edit, "", 307, 144, 40, 14, kScrollingStatusEdit},
        {kHeaterCombo, ControlKind::ComboBox, "", 351, 144, 48, 50, kValueCombo},
        {kHeaterSetButton, ControlKind::PushButton, "Set", 405, 144, 50, 15},
        {kUnaddressed, ControlKind::Static, "Power :", 276, 171, 26, 8, kRowLabel},
        {kHeaterPowerEdit, ControlKind::Edit, "", 307, 168, 40, 14, kScrollingStatusEdit},
        {kHeaterPowerCombo, ControlKind::ComboBox, "", 351, 168, 48, 50, kValueCombo},
        {kHeaterPowerSetButton, ControlKind::PushButton, "Set", 405, 166, 50, 16},

        {kUnaddressed, ControlKind::Static, "Video Source :", 255, 207, 47, 8, kRowLabel},
        {kVideoSourceEdit, ControlKind::Edit, "", 307, 204, 40, 14, kScrollingStatusEdit},
        {kVideoSourceCombo, ControlKind::ComboBox, "", 351, 204, 48, 100, kValueCombo},
        {kVideoSourceSetButton, ControlKind::PushButton, "Set", 405, 204, 50, 14},
    });
    // clang-format on
    return pageTemplate;
}

}  // namespace qhn::device_utility
