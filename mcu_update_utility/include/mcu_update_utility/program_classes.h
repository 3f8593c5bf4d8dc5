#pragma once

#include "dialog_shell/shell_app.h"
#include "mcu_update_utility/mcu_update_dlg.h"

namespace qhn::mcu_utility {

// The main dialog and application classes of each model's build (CQHN6958_MCU_Update_UtilityDlg,
// CQHN6958_MCU_Update_UtilityApp, ...).
#define QHN_MCU_UPDATE_UTILITY_CLASSES(model)                                  \
    class C##model##_MCU_Update_UtilityDlg : public CMcuUpdateDlg {            \
      public:                                                                  \
        C##model##_MCU_Update_UtilityDlg() : CMcuUpdateDlg(Model::k##model) {} \
    };                                                                         \
    class C##model##_MCU_Update_UtilityApp                                     \
        : public shell::ShellApp<C##model##_MCU_Update_UtilityDlg> {};
QHN_FOR_EACH_MODEL(QHN_MCU_UPDATE_UTILITY_CLASSES)
#undef QHN_MCU_UPDATE_UTILITY_CLASSES

}  // namespace qhn::mcu_utility
