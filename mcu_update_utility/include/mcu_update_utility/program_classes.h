/*
 * Ties a build to its model: the dialog class hands one fixed Model to the shared base, and the
 * application class hands that dialog type to the shell, so no update logic lives here.
 */
#pragma once

#include "dialog_shell/shell_app.h"
#include "mcu_update_utility/mcu_update_dlg.h"

namespace qhn::mcu_utility {

// The main dialog and application classes of the two builds.
class CQHN5876_MCU_Update_UtilityDlg : public CMcuUpdateDlg {
  public:
    CQHN5876_MCU_Update_UtilityDlg() : CMcuUpdateDlg(Model::kQHN5876) {}
};

class CQHN6958_MCU_Update_UtilityDlg : public CMcuUpdateDlg {
  public:
    CQHN6958_MCU_Update_UtilityDlg() : CMcuUpdateDlg(Model::kQHN6958) {}
};

class CQHN5876_MCU_Update_UtilityApp : public shell::ShellApp<CQHN5876_MCU_Update_UtilityDlg> {};

class CQHN6958_MCU_Update_UtilityApp : public shell::ShellApp<CQHN6958_MCU_Update_UtilityDlg> {};

}  // namespace qhn::mcu_utility
