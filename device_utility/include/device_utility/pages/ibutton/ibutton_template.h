#pragma once

#include "ui/dialog_template.h"

namespace qhn::device_utility {

// Controls of the iButton page (template 133).
enum IButtonControl : int {
    kIButtonStateEdit = 1002,
    kIButtonSwitchCombo = 1005,
    kIButtonSetButton = 1001,
    kKeySlotCombo = 1007,
    kGetKeyButton = 1006,
    kSetKeyButton = 1014,
    kKeyRefreshButton = 1017,
    kKeyList = 1032,
    // Fields of one key record, read and entered.
    kCrcReadEdit = 1003,
    kSerial1ReadEdit = 1004,
    kSerial2ReadEdit = 1008,
    kSerial3ReadEdit = 1010,
    kSerial4ReadEdit = 1012,
    kSerial5ReadEdit = 1015,
    kSerial6ReadEdit = 1022,
    kFamilyReadEdit = 1024,
    kCrcEntryEdit = 1026,
    kSerial1EntryEdit = 1030,
    kSerial2EntryEdit = 1031,
    kSerial3EntryEdit = 1034,
    kSerial4EntryEdit = 1035,
    kSerial5EntryEdit = 1036,
    kSerial6EntryEdit = 1037,
    kFamilyEntryEdit = 1038,
};

// Template 133: the iButton page.
const ui::DialogTemplate& IButtonTemplate();

}  // namespace qhn::device_utility
