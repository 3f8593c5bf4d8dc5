#pragma once

#include "dialog_shell/program_info.h"
#include "ui/application.h"
#include "ui/dialog.h"

namespace qhn::shell {

// The application object of a program whose main dialog is MainDialog: records the settings
// root, runs the main dialog modally and ends the program when it closes. The Help command (F1
// in any of its windows) goes to the framework's default help handler.
template <typename MainDialog>
class ShellApp : public ui::CWinAppEx {
  public:
    ShellApp() {
        MapCommand(ui::kIdHelp, [this] { OnHelp(); });
    }

    bool InitInstance() override {
        ui::CWinAppEx::InitInstance();
        SetRegistryKey(kRegistryKey);
        {
            MainDialog dialog;
            ui::SetMainWindow(&dialog);
            dialog.DoModal();
            ui::SetMainWindow(nullptr);
        }
        return false;
    }
};

}  // namespace qhn::shell
