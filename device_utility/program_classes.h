#pragma once

#include "shell_app.h"
#include "utility_dlg.h"

namespace qhn::device_utility {

// Application object of the device utility: runs the main window modally.
class CQHN5876_UtilityApp : public shell::ShellApp<CQHN5876_UtilityDlg> {};

}  // namespace qhn::device_utility
