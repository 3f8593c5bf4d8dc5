#include "device_utility/pages/config2/config2_page.h"

#include <string>

#include "config2_template.h"
#include "device_settings/group_calls.h"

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

constexpr int kLowestLevel = device_settings::kPanelLevel.lowest;
constexpr int kHighestLevel = device_settings::kPanelLevel.highest;
constexpr Level kLevels[] = {
    {kBrightnessTrackBar, kBrightnessEdit, 8},
    {kVolumeTrackBar, kVolumeEdit, 5},
};

}  // namespace

const PageTables& CDialogConfigTab2::Tables() {
    // The items of a combo are the texts of its status edit too.
    using device_settings::LevelItems;
    using device_settings::MuteItems;
    using device_settings::OnOffItems;
    using device_settings::VideoModeItems;
    using device_settings::VideoSourceItems;
    // clang-format off
    static const PageTables tables = PageTables()
        .Caption("Config 2")
        .Combos({
            ComboList(kAutoBacklightCombo).Items(SwitchItems()).InitiallySelected(0),
            ComboList(kSpeakerCombo).Items(MuteItems()).InitiallySelected(0),
            ComboList(kLineOutCombo).Items(MuteItems()).InitiallySelected(0),
            ComboList(kGpo1Combo).Items(LevelItems()).InitiallySelected(1),
            ComboList(kGpo2Combo).Items(LevelItems()).InitiallySelected(1),
            ComboList(kWakeOnLanCombo).Items(SwitchItems()).InitiallySelected(0),
            ComboList(kExternal12VCombo).Items(SwitchItems()).InitiallySelected(0),
            ComboList(kHeaterCombo).Items(SwitchItems()).InitiallySelected(0),
            ComboList(kHeaterPowerCombo).Items(OnOffItems()).InitiallySelected(0),
            ComboList(kVideoModeCombo).Items(VideoModeItems()).InitiallySelected(0),
            ComboList(kVideoSourceCombo).Items(VideoSourceItems()).InitiallySelected(0),
        })
        // Indexed by Group.
        .Groups({
            Getter(device_settings::GetBrightness)
                .Shows(kBrightnessEdit, DecimalText).MovesTrackBar(kBrightnessTrackBar),
            Getter(device_settings::GetAutoBacklight)
                .Shows(kAutoBacklightEdit, SwitchItems()).Selects(kAutoBacklightCombo),
            Getter(device_settings::GetVolume)
                .Shows(kVolumeEdit, DecimalText).MovesTrackBar(kVolumeTrackBar),
            Getter(device_settings::GetAudioMute)
                .Shows(kSpeakerEdit, MuteItems()).Selects(kSpeakerCombo)
                .Shows(kLineOutEdit, MuteItems()).Selects(kLineOutCombo),
            Getter(device_settings::GetGpo)
                .Shows(kGpo1Edit, LevelItems()).Selects(kGpo1Combo)
                .Shows(kGpo2Edit, LevelItems()).Selects(kGpo2Combo),
            Getter(device_settings::GetGpi)
                .Shows(kGpi1Edit, LevelItems())
                .Shows(kGpi2Edit, LevelItems()),
            Getter(device_settings::GetWakeOnLan)
                .Shows(kWakeOnLanEdit, SwitchItems()).Selects(kWakeOnLanCombo),
            Getter(device_settings::GetExternal12V)
                .Shows(kExternal12VEdit, SwitchItems()).Selects(kExternal12VCombo),
            Getter(device_settings::GetHeater)
                .Shows(kHeaterEdit, SwitchItems()).Selects(kHeaterCombo),
            Getter(device_settings::GetHeaterPower)
                .Shows(kHeaterPowerEdit, OnOffItems()).Selects(kHeaterPowerCombo),
            Getter(device_settings::GetVideoMode)
                .Shows(kVideoModeEdit, VideoModeItems()).Selects(kVideoModeCombo),
            Getter(device_settings::GetVideoSource)
                .Shows(kVideoSourceEdit, VideoSourceItems()).Selects(kVideoSourceCombo),
        })
        .SetButtons({
            SetButton(kBrightnessSetButton)
                .SendsTrackBars({kBrightnessTrackBar})
                .Calls(device_settings::SetBrightness)
                .Success("Set Brightness success.").Failure("Set Brightness failed!!!")
                .Rereads(kBrightness),
            SetButton(kGpoSetButton)
                .SendsCombos({kGpo1Combo, kGpo2Combo})
                .Calls(device_settings::SetGpo)
                .Success("Set GPO success.").Failure("Set GPO failed!!!")
                .Rereads(kGpo),
            SetButton(kVolumeSetButton)
                .SendsTrackBars({kVolumeTrackBar})
                .Calls(device_settings::SetVolume)
                .Success("Set Volume success.").Failure("Set Volume failed!!!")
                .Rereads(kVolume),
            SetButton(kAudioMuteSetButton)
                .SendsCombos({kSpeakerCombo, kLineOutCombo})
                .Calls(device_settings::SetAudioMute)
                .Success("Set Audio Mute success.").Failure("Set Audio Mute failed!!!")
                .Rereads(kAudioMute),
            SetButton(kAutoBacklightSetButton)
                .SendsCombos({kAutoBacklightCombo})
                .Calls(device_settings::SetAutoBacklight)
                .Success("Set Auto Backlight success.").Failure("Set Auto Backlight failed!!!")
                .Rereads(kAutoBacklight),
            SetButton(kWakeOnLanSetButton)
                .SendsCombos({kWakeOnLanCombo})
                .Calls(device_settings::SetWakeOnLan)
                .Success("Set Wake On Lan Success.").Failure("Set Wake On Lan Failed!!!")
                .Rereads(kWakeOnLan),
            SetButton(kExternal12VSetButton)
                .SendsCombos({kExternal12VCombo})
                .Calls(device_settings::SetExternal12V)
                .Success("Set External 12V Control Success.")
                .Failure("Set External1 2V Control Failed!!!")
                .Rereads(kExternal12V),
            SetButton(kHeaterSetButton)
                .SendsCombos({kHeaterCombo})
                .Calls(device_settings::SetHeater)
                .Success("Set Heater success.").Failure("Set Heater failed!!!")
                .Rereads(kHeater),
            SetButton(kHeaterPowerSetButton)
                .SendsCombos({kHeaterPowerCombo})
                .Calls(device_settings::SetHeaterPower)
                .Success("Set heater power success.").Failure("Set heater power failed!!!")
                .Rereads(kHeaterPower),
            SetButton(kVideoModeSetButton)
                .SendsCombos({kVideoModeCombo})
                .Calls(device_settings::SetVideoMode)
                .Success("Set video mode success.").Failure("Set video mode failed!!!")
                .Rereads(kVideoMode),
            SetButton(kVideoSourceSetButton)
                .SendsCombos({kVideoSourceCombo})
                .Calls(device_settings::SetVideoSource)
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

CDialogConfigTab2::CDialogConfigTab2() : TablePage(Config2Template(), Tables()) {
    MapClick(kGpiGetButton, [this] { ReadGroup(kGpi); });
    for (const Level& level : kLevels) {
        MapNotify(level.trackBarId, ui::Notification::Scrolled,
                  [this, &level] { ShowLevelOf(level.trackBarId, level.editId); });
    }
}

bool CDialogConfigTab2::OnInitDialog() {
    TablePage::OnInitDialog();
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
