#include "device_utility/pages/config2_page.h"

#include <string>

#include "config2_template.h"
#include "device_control/qhn5876.h"

namespace qhn::device_utility {

namespace {

// Groups of the page, in the order of the staged refresh.
enum Group : int {
    kBrightness,
    kAutoBacklight,
    kVolume,
    kAudioMute,
    kGpo,
    kGpi,
    kWakeOnLan,
    kExternal12V,
    kHeater,
    kHeaterPower,
    kVideoMode,
    kVideoSource,
};

// A level set with a track bar, 0 to 10, with its number in the edit beside it.
struct Level {
    int trackBarId;
    int editId;
    int initialPosition;
};

constexpr int kLowestLevel = 0;
constexpr int kHighestLevel = 10;
constexpr Level kLevels[] = {
    {kBrightnessTrackBar, kBrightnessEdit, 8},
    {kVolumeTrackBar, kVolumeEdit, 5},
};

const PageTables& Config2Tables() {
    // Value tables used by two rows each: items of their combos, texts of their status edits.
    static const std::vector<std::string> levelItems{"Low", "High"};
    static const ValueText levelText{"Low", "High"};
    static const std::vector<std::string> muteItems{"Unmute", "Mute"};
    static const ValueText muteText{"Unmute", "Mute"};
    // clang-format off
    static const PageTables tables{
        // Combo boxes: id, items, initial selection.
        {
            {kAutoBacklightCombo, SwitchItems(), 0},
            {kSpeakerCombo, muteItems, 0},
            {kLineOutCombo, muteItems, 0},
            {kGpo1Combo, levelItems, 1},
            {kGpo2Combo, levelItems, 1},
            {kWakeOnLanCombo, SwitchItems(), 0},
            {kExternal12VCombo, SwitchItems(), 0},
            {kHeaterCombo, SwitchItems(), 0},
            {kHeaterPowerCombo, {"Off", "On"}, 0},
            {kVideoModeCombo, {"Auto", "Manu"}, 0},
            {kVideoSourceCombo, {"LVDS", "CVBS1", "CVBS2", "CVBS3"}, 0},
        },
        // Groups, indexed by Group: getter, then the edit and text of each out-value.
        {
            {[](Values& v) { return GetPanelBrightness(&v[0]); },
             {{kBrightnessEdit, DecimalText, "?", kBrightnessTrackBar}}},
            {[](Values& v) { return GetAutoBacklightStatus(&v[0]); },
             {{kAutoBacklightEdit, SwitchText()}}},
            {[](Values& v) { return GetAudioVolume(&v[0]); },
             {{kVolumeEdit, DecimalText, "?", kVolumeTrackBar}}},
            {[](Values& v) { return GetAudioMuteStatus(&v[0], &v[1]); },
             {{kSpeakerEdit, muteText}, {kLineOutEdit, muteText}}},
            {[](Values& v) { return GetGPOStatus(&v[0], &v[1]); },
             {{kGpo1Edit, levelText}, {kGpo2Edit, levelText}}},
            {[](Values& v) { return GetGPIStatus(&v[0], &v[1]); },
             {{kGpi1Edit, levelText}, {kGpi2Edit, levelText}}},
            {[](Values& v) { return GetWakeOnLanStatus(&v[0]); },
             {{kWakeOnLanEdit, SwitchText()}}},
            {[](Values& v) { return GetExternal12VStatus(&v[0]); },
             {{kExternal12VEdit, SwitchText()}}},
            {[](Values& v) { return GetHeaterStatus(&v[0]); },
             {{kHeaterEdit, SwitchText()}}},
            {[](Values& v) { return GetHeaterPowerStatus(&v[0]); },
             {{kHeaterPowerEdit, {"Off", "On"}}}},
            {[](Values& v) { return GetVideoControlMode(&v[0]); },
             {{kVideoModeEdit, {"Auto", "Manu"}}}},
            {[](Values& v) { return GetVideoInputSource(&v[0]); },
             {{kVideoSourceEdit, {"LVDS", "CVBS1", "CVBS2", "CVBS3"}}}},
        },
        // Set buttons: button, combos sent, setter, success text, failure text, group re-read,
        // track bars sent.
        {
            {kBrightnessSetButton, {},
             [](const Values& s) { return SetPanelBrightness(s[0]); },
             "Set Brightness success.", "Set Brightness failed!!!", kBrightness,
             {kBrightnessTrackBar}},
            {kGpoSetButton, {kGpo1Combo, kGpo2Combo},
             [](const Values& s) { return SetGPOControl(s[0], s[1]); },
             "Set GPO success.", "Set GPO failed!!!", kGpo},
            {kVolumeSetButton, {},
             [](const Values& s) { return SetAudioVolume(s[0]); },
             "Set Volume success.", "Set Volume failed!!!", kVolume,
             {kVolumeTrackBar}},
            {kAudioMuteSetButton, {kSpeakerCombo, kLineOutCombo},
             [](const Values& s) { return SetAudioMuteControl(s[0], s[1]); },
             "Set Audio Mute success.", "Set Audio Mute failed!!!", kAudioMute},
            {kAutoBacklightSetButton, {kAutoBacklightCombo},
             [](const Values& s) { return SetAutoBacklightControl(s[0]); },
             "Set Auto Backlight success.", "Set Auto Backlight failed!!!", kAutoBacklight},
            {kWakeOnLanSetButton, {kWakeOnLanCombo},
             [](const Values& s) { return SetWakeOnLanControl(s[0]); },
             "Set Wake On Lan Success.", "Set Wake On Lan Failed!!!", kWakeOnLan},
            {kExternal12VSetButton, {kExternal12VCombo},
             [](const Values& s) { return SetExternal12VControl(s[0]); },
             "Set External 12V Control Success.", "Set External1 2V Control Failed!!!",
             kExternal12V},
            {kHeaterSetButton, {kHeaterCombo},
             [](const Values& s) { return SetHeaterControl(s[0]); },
             "Set Heater success.", "Set Heater failed!!!", kHeater},
            {kHeaterPowerSetButton, {kHeaterPowerCombo},
             [](const Values& s) { return SetHeaterPowerControl(s[0]); },
             "Set heater power success.", "Set heater power failed!!!", kHeaterPower},
            {kVideoModeSetButton, {kVideoModeCombo},
             [](const Values& s) { return SetVideoControlMode(s[0]); },
             "Set video mode success.", "Set video mode failed!!!", kVideoMode},
            {kVideoSourceSetButton, {kVideoSourceCombo},
             [](const Values& s) { return SetVideoInputSource(s[0]); },
             "Set video input source success.", "Set video input source failed!!!",
             kVideoSource},
        },
        // Staged refresh: every group once, 100 ms apart.
        {kBrightness, kAutoBacklight, kVolume, kAudioMute, kGpo, kGpi, kWakeOnLan, kExternal12V,
         kHeater, kHeaterPower, kVideoMode, kVideoSource},
        100,
        // No periodic refresh.
        {},
        0,
    };
    // clang-format on
    return tables;
}

}  // namespace

CDialogConfigTab2::CDialogConfigTab2() : TabPage(Config2Template(), Config2Tables()) {
    MapClick(kGpiGetButton, [this] { ReadGroup(kGpi); });
    for (const Level& level : kLevels) {
        MapNotify(level.trackBarId, ui::Notification::Scrolled,
                  [this, &level] { ShowLevelOf(level.trackBarId, level.editId); });
    }
}

bool CDialogConfigTab2::OnInitDialog() {
    TabPage::OnInitDialog();
    for (const Level& level : kLevels) {
        auto bar = Item<ui::TrackBar>(level.trackBarId);
        bar.SetRange(kLowestLevel, kHighestLevel);
        bar.SetPos(level.initialPosition);
        ShowLevelOf(level.trackBarId, level.editId);
    }
    return true;
}

// Moving a bar only changes the number beside it; "Set" sends it.
void CDialogConfigTab2::ShowLevelOf(int trackBarId, int editId) {
    GetDlgItem(editId).SetWindowText(DecimalText(Item<ui::TrackBar>(trackBarId).GetPos()));
}

}  // namespace qhn::device_utility
