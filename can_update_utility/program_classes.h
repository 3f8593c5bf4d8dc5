#pragma once

#include "can_update_dlg.h"
#include "dialog_shell/shell_app.h"

namespace qhn::can_utility {

// The main dialog and application classes of each model's build (CQHN5876_CAN_Update_UtilityDlg,
// CQHN5876_CAN_Update_UtilityApp, ...).
#define QHN_CAN_UPDATE_UTILITY_CLASSES(model)                                  \
    class C##model##_CAN_Update_UtilityDlg : public CCanUpdateDlg {            \
      public:                                                                  \
        C##model##_CAN_Update_UtilityDlg() : CCanUpdateDlg(Model::k##model) {} \
    };                                                                         \
    class C##model##_CAN_Update_UtilityApp                                     \
        : public shell::ShellApp<C##model##_CAN_Update_UtilityDlg> {};
QHN_FOR_EACH_MODEL(QHN_CAN_UPDATE_UTILITY_CLASSES)
#undef QHN_CAN_UPDATE_UTILITY_CLASSES

}  // namespace qhn::can_utility
