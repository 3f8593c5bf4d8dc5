#pragma once

#include "device_utility/utility_dlg.h"
#include "dialog_shell/shell_app.h"

namespace qhn::device_utility {

// Application object of the device utility: runs the main window modally.
class CQHN5876_UtilityApp : public shell::ShellApp<CQHN5876_UtilityDlg> {};

}  // namespace qhn::device_utility
