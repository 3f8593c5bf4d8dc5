/*
 * Ties each build's Model to a dialog class that needs no constructor arguments and passes that
 * class to ShellApp. CAN_UPDATE_APP in main.cpp names the application class, which thereby settles
 * the model.
 */
#pragma once

#include "can_update_dlg.h"
#include "dialog_shell/shell_app.h"

namespace qhn::can_utility {

// The main dialog and application classes of the two builds.
class CQHN5876_CAN_Update_UtilityDlg : public CCanUpdateDlg {
  public:
    CQHN5876_CAN_Update_UtilityDlg() : CCanUpdateDlg(Model::kQHN5876) {}
};

class CQHN6958_CAN_Update_UtilityDlg : public CCanUpdateDlg {
  public:
    CQHN6958_CAN_Update_UtilityDlg() : CCanUpdateDlg(Model::kQHN6958) {}
};

class CQHN5876_CAN_Update_UtilityApp : public shell::ShellApp<CQHN5876_CAN_Update_UtilityDlg> {};

class CQHN6958_CAN_Update_UtilityApp : public shell::ShellApp<CQHN6958_CAN_Update_UtilityDlg> {};

}  // namespace qhn::can_utility
