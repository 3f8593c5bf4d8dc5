#pragma once

#include "dialog_shell/shell_app.h"
#include "mcu_update_utility/mcu_update_dlg.h"

// The classes of the two builds: the same dialog with each model's constants.

class CQHN5876_MCU_Update_UtilityDlg : public qhn::mcu_utility::CMcuUpdateUtilityDlg {
  public:
    CQHN5876_MCU_Update_UtilityDlg() : CMcuUpdateUtilityDlg(qhn::mcu_utility::Model::kQHN5876) {}
};

class CQHN6958_MCU_Update_UtilityDlg : public qhn::mcu_utility::CMcuUpdateUtilityDlg {
  public:
    CQHN6958_MCU_Update_UtilityDlg() : CMcuUpdateUtilityDlg(qhn::mcu_utility::Model::kQHN6958) {}
};

class CQHN5876_MCU_Update_UtilityApp : public qhn::shell::ShellApp<CQHN5876_MCU_Update_UtilityDlg> {
};

class CQHN6958_MCU_Update_UtilityApp : public qhn::shell::ShellApp<CQHN6958_MCU_Update_UtilityDlg> {
};
