#include "device_utility/pages/config2_page.h"

#include <string>

#include "config2_template.h"
#include "device_control/qhn5876.h"

namespace qhn::device_utility {

namespace {

// Groups of the page, in the order of the staged refresh.
enum Group : int {
    // Counts from 0 and serves as the index into the getter list as well: kGpi is 5 and GetGpi is
    // the sixth getter. Moving a group means moving its getter too, while the stages name their
    // groups and can be reordered freely.
    kBrightness,
    kAutoBacklight,
    kVolume,
    // Speaker and line-out are read together and sent together, so setting one also sends whatever
    // the other combo shows.
    kAudioMute,
    kGpo,
    // Inputs can only be read, so this group has edits but no combos and no Set button.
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
    // The control the user drags; its position is also what the "Set" button sends.
    int trackBarId;
    // Written from two sides: by the group read with the device's value, and by the scroll handler
    // with the bar's position. It can therefore show a level that has not been sent yet.
    int editId;
    // Placeholder position until the first staged read brings the device's value. It must lie
    // between kLowestLevel and kHighestLevel.
    int initialPosition;
};

constexpr int kLowestLevel = 0;
constexpr int kHighestLevel = 10;
// The constructor's scroll handlers keep references to these entries, so the array must live as
// long as the page does; at namespace scope it does.
constexpr Level kLevels[] = {
    {kBrightnessTrackBar, kBrightnessEdit, 8},
    {kVolumeTrackBar, kVolumeEdit, 5},
};

}  // namespace

const PageTables& CDialogConfigTab2::Tables() {
    // Value tables used by two rows each: items of their combos, texts of their status edits.
    static const std::vector<std::string> levelItems{"Low", "High"};
    static const ValueText levelText{"Low", "High"};
    static const std::vector<std::string> muteItems{"Unmute", "Mute"};
    static const ValueText muteText{"Unmute", "Mute"};
    // clang-format off
    static const PageTables tables = PageTables()
        .Caption("Config 2")
        .Combos({
            ComboList(kAutoBacklightCombo).Items(SwitchItems()).InitiallySelected(0),
            ComboList(kSpeakerCombo).Items(muteItems).InitiallySelected(0),
            ComboList(kLineOutCombo).Items(muteItems).InitiallySelected(0),
            ComboList(kGpo1Combo).Items(levelItems).InitiallySelected(1),
            ComboList(kGpo2Combo).Items(levelItems).InitiallySelected(1),
            ComboList(kWakeOnLanCombo).Items(SwitchItems()).InitiallySelected(0),
            ComboList(kExternal12VCombo).Items(SwitchItems()).InitiallySelected(0),
            ComboList(kHeaterCombo).Items(SwitchItems()).InitiallySelected(0),
            ComboList(kHeaterPowerCombo).Items({"Off", "On"}).InitiallySelected(0),
            ComboList(kVideoModeCombo).Items({"Auto", "Manu"}).InitiallySelected(0),
            ComboList(kVideoSourceCombo).Items({"LVDS", "CVBS1", "CVBS2", "CVBS3"})
                .InitiallySelected(0),
        })
        // Indexed by Group.
        .Groups({
            Getter([](Values& v) { return GetPanelBrightness(&v[0]); })
                .Shows(kBrightnessEdit, DecimalText).MovesTrackBar(kBrightnessTrackBar),
            Getter([](Values& v) { return GetAutoBacklightStatus(&v[0]); })
                .Shows(kAutoBacklightEdit, SwitchText()).Selects(kAutoBacklightCombo),
            Getter([](Values& v) { return GetAudioVolume(&v[0]); })
                .Shows(kVolumeEdit, DecimalText).MovesTrackBar(kVolumeTrackBar),
            Getter([](Values& v) { return GetAudioMuteStatus(&v[0], &v[1]); })
                .Shows(kSpeakerEdit, muteText).Selects(kSpeakerCombo)
                .Shows(kLineOutEdit, muteText).Selects(kLineOutCombo),
            Getter([](Values& v) { return GetGPOStatus(&v[0], &v[1]); })
                .Shows(kGpo1Edit, levelText).Selects(kGpo1Combo)
                .Shows(kGpo2Edit, levelText).Selects(kGpo2Combo),
            Getter([](Values& v) { return GetGPIStatus(&v[0], &v[1]); })
                .Shows(kGpi1Edit, levelText)
                .Shows(kGpi2Edit, levelText),
            Getter([](Values& v) { return GetWakeOnLanStatus(&v[0]); })
                .Shows(kWakeOnLanEdit, SwitchText()).Selects(kWakeOnLanCombo),
            Getter([](Values& v) { return GetExternal12VStatus(&v[0]); })
                .Shows(kExternal12VEdit, SwitchText()).Selects(kExternal12VCombo),
            Getter([](Values& v) { return GetHeaterStatus(&v[0]); })
                .Shows(kHeaterEdit, SwitchText()).Selects(kHeaterCombo),
            Getter([](Values& v) { return GetHeaterPowerStatus(&v[0]); })
                .Shows(kHeaterPowerEdit, {"Off", "On"}).Selects(kHeaterPowerCombo),
            Getter([](Values& v) { return GetVideoControlMode(&v[0]); })
                .Shows(kVideoModeEdit, {"Auto", "Manu"}).Selects(kVideoModeCombo),
            Getter([](Values& v) { return GetVideoInputSource(&v[0]); })
                .Shows(kVideoSourceEdit, {"LVDS", "CVBS1", "CVBS2", "CVBS3"})
                .Selects(kVideoSourceCombo),
        })
        .SetButtons({
            SetButton(kBrightnessSetButton)
                .SendsTrackBars({kBrightnessTrackBar})
                .Calls([](const Values& s) { return SetPanelBrightness(s[0]); })
                .Success("Set Brightness success.").Failure("Set Brightness failed!!!")
                .Rereads(kBrightness),
            SetButton(kGpoSetButton)
                .SendsCombos({kGpo1Combo, kGpo2Combo})
                .Calls([](const Values& s) { return SetGPOControl(s[0], s[1]); })
                .Success("Set GPO success.").Failure("Set GPO failed!!!")
                .Rereads(kGpo),
            SetButton(kVolumeSetButton)
                .SendsTrackBars({kVolumeTrackBar})
                .Calls([](const Values& s) { return SetAudioVolume(s[0]); })
                .Success("Set Volume success.").Failure("Set Volume failed!!!")
                .Rereads(kVolume),
            SetButton(kAudioMuteSetButton)
                .SendsCombos({kSpeakerCombo, kLineOutCombo})
                .Calls([](const Values& s) { return SetAudioMuteControl(s[0], s[1]); })
                .Success("Set Audio Mute success.").Failure("Set Audio Mute failed!!!")
                .Rereads(kAudioMute),
            SetButton(kAutoBacklightSetButton)
                .SendsCombos({kAutoBacklightCombo})
                .Calls([](const Values& s) { return SetAutoBacklightControl(s[0]); })
                .Success("Set Auto Backlight success.").Failure("Set Auto Backlight failed!!!")
                .Rereads(kAutoBacklight),
            SetButton(kWakeOnLanSetButton)
                .SendsCombos({kWakeOnLanCombo})
                .Calls([](const Values& s) { return SetWakeOnLanControl(s[0]); })
                .Success("Set Wake On Lan Success.").Failure("Set Wake On Lan Failed!!!")
                .Rereads(kWakeOnLan),
            SetButton(kExternal12VSetButton)
                .SendsCombos({kExternal12VCombo})
                .Calls([](const Values& s) { return SetExternal12VControl(s[0]); })
                .Success("Set External 12V Control Success.")
                .Failure("Set External1 2V Control Failed!!!")
                .Rereads(kExternal12V),
            SetButton(kHeaterSetButton)
                .SendsCombos({kHeaterCombo})
                .Calls([](const Values& s) { return SetHeaterControl(s[0]); })
                .Success("Set Heater success.").Failure("Set Heater failed!!!")
                .Rereads(kHeater),
            SetButton(kHeaterPowerSetButton)
                .SendsCombos({kHeaterPowerCombo})
                .Calls([](const Values& s) { return SetHeaterPowerControl(s[0]); })
                .Success("Set heater power success.").Failure("Set heater power failed!!!")
                .Rereads(kHeaterPower),
            SetButton(kVideoModeSetButton)
                .SendsCombos({kVideoModeCombo})
                .Calls([](const Values& s) { return SetVideoControlMode(s[0]); })
                .Success("Set video mode success.").Failure("Set video mode failed!!!")
                .Rereads(kVideoMode),
            SetButton(kVideoSourceSetButton)
                .SendsCombos({kVideoSourceCombo})
                .Calls([](const Values& s) { return SetVideoInputSource(s[0]); })
                .Success("Set video input source success.")
                .Failure("Set video input source failed!!!")
                .Rereads(kVideoSource),
        })
        // The first showing reads every group once, 100 ms apart; nothing is read periodically.
        .OnFirstShow(FirstShow::kTimedStages)
        .Stages({GroupRead(kBrightness), GroupRead(kAutoBacklight), GroupRead(kVolume),
                 GroupRead(kAudioMute), GroupRead(kGpo), GroupRead(kGpi), GroupRead(kWakeOnLan),
                 GroupRead(kExternal12V), GroupRead(kHeater), GroupRead(kHeaterPower),
                 GroupRead(kVideoMode), GroupRead(kVideoSource)})
        .StageIntervalMs(100);
    // clang-format on
    return tables;
}

// Adds the reactions that the tables do not cover: the GPI "Get" button and the movement of the
// two bars.
CDialogConfigTab2::CDialogConfigTab2() : TablePage(Config2Template(), Tables()) {
    // After the first showing this button is what refreshes the inputs, since no Set button
    // rereads them and there are no periodic reads.
    MapClick(kGpiGetButton, [this] { ReadGroup(kGpi); });
    for (const Level& level : kLevels) {
        // The loop variable is itself a reference, so the capture refers to the entry in kLevels
        // and stays valid after the loop ends. Capturing a copy made inside the loop by reference
        // would leave the handler dangling.
        MapNotify(level.trackBarId, ui::Notification::Scrolled,
                  [this, &level] { ShowLevelOf(level.trackBarId, level.editId); });
    }
}

// Gives the bars a range, a position and a matching number before the staged reads replace them
// with device values.
bool CDialogConfigTab2::OnInitDialog() {
    TablePage::OnInitDialog();
    for (const Level& level : kLevels) {
        auto bar = Item<ui::TrackBar>(level.trackBarId);
        // The range comes before the position, so that the position is set on the scale it is
        // meant for.
        bar.SetRange(kLowestLevel, kHighestLevel);
        bar.SetPos(level.initialPosition);
        // Called directly, so the number is right without waiting for a scroll: the page starts
        // with 8 beside the brightness bar and 5 beside the volume bar.
        ShowLevelOf(level.trackBarId, level.editId);
    }
    return true;
}

// Moving a bar only changes the number beside it; "Set" sends it.
void CDialogConfigTab2::ShowLevelOf(int trackBarId, int editId) {
    // Takes the position from the bar itself, so the handler and the initial setup give the same
    // result. DecimalText also formats the values read from the device, so both look alike in the
    // edit.
    GetDlgItem(editId).SetWindowText(DecimalText(Item<ui::TrackBar>(trackBarId).GetPos()));
}

}  // namespace qhn::device_utility
