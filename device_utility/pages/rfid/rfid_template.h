#pragma once

#include "ui/dialog_template.h"

namespace qhn::device_utility {

// Controls of the RFID page (template 134).
enum RfidControl : int {
    kRfidStateEdit = 1002,
    kRfidSwitchCombo = 1005,
    kRfidSetButton = 1001,
    kCardSlotCombo = 1007,
    kSetCardButton = 1006,
    kCardNumberEdit = 1003,
    kCardRefreshButton = 1014,
    kCardList = 1032,
};

// Template 134: the RFID page.
const ui::DialogTemplate& RfidTemplate();

}  // namespace qhn::device_utility
