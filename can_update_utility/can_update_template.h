#pragma once

#include "can_update_build.h"
#include "ui/dialog_template.h"

namespace qhn::can_utility {

// Controls of the main dialog (template 102) that the program addresses.
enum ControlId : int {
    kChannelCombo = 1000,
    kConnectButton = 1001,
    kDisconnectButton = 1002,
    kLibraryVersionEdit = 1003,
    kUpdateButton = 1017,
    kLoadButton = 1018,
    kImagePathEdit = 1019,
    kImageVersionEdit = 1020,
    kWriteBar = 1021,
    kVerifyBar = 1022,
    kWriteLabel = 1023,
    kVerifyLabel = 1024,
    kEraseBar = 1025,
    kEraseLabel = 1026,
};

// Template 102 of a build: the main dialog's caption, size and controls in dialog units.
ui::DialogTemplate canUpdateTemplate(Model model);

}  // namespace qhn::can_utility
