#pragma once

#include "ui/dialog_template.h"

namespace qhn::device_utility {

// Controls of the Config 2 page (template 130).
enum Config2Control : int {
    kBrightnessSetButton = 1001,
    kBrightnessEdit = 1002,
    kGpo1Edit = 1003,
    kGpo2Edit = 1004,
    kGpo1Combo = 1005,
    kGpoSetButton = 1006,
    kGpo2Combo = 1007,
    kGpi1Edit = 1008,
    kSpeakerCombo = 1009,
    kGpi2Edit = 1010,
    kAutoBacklightCombo = 1011,
    kVolumeEdit = 1012,
    kWakeOnLanCombo = 1013,
    kGpiGetButton = 1014,
    kSpeakerEdit = 1015,
    kExternal12VCombo = 1016,
    kVolumeSetButton = 1017,
    kHeaterCombo = 1018,
    kHeaterPowerCombo = 1019,
    kLineOutCombo = 1020,
    kAudioMuteSetButton = 1021,
    kAutoBacklightEdit = 1022,
    kVideoModeCombo = 1023,
    kWakeOnLanEdit = 1024,
    kVideoSourceCombo = 1025,
    kExternal12VEdit = 1026,
    kAutoBacklightSetButton = 1028,
    kBrightnessTrackBar = 1029,
    kHeaterEdit = 1030,
    kHeaterPowerEdit = 1031,
    kVolumeTrackBar = 1033,
    kLineOutEdit = 1034,
    kVideoModeEdit = 1035,
    kVideoSourceEdit = 1036,
    kWakeOnLanSetButton = 1039,
    kExternal12VSetButton = 1040,
    kHeaterSetButton = 1041,
    kHeaterPowerSetButton = 1051,
    kVideoModeSetButton = 1053,
    kVideoSourceSetButton = 1054,
};

// Template 130: the Config 2 page.
const ui::DialogTemplate& Config2Template();

}  // namespace qhn::device_utility
