#pragma once

#include "dialog_shell/program_info.h"
#include "ui/dialog.h"

namespace qhn::shell {

constexpr int kAboutDialogId = 100;
constexpr int kAboutIconId = 1100;
constexpr int kAboutFirstLineId = 1101;
constexpr int kAboutNoticeId = 1102;

// The About box: the program icon, its product line and a dated notice, and an OK button.
class CAboutDlg : public ui::CDialog {
  public:
    CAboutDlg(const ProgramInfo& info, ui::CDialog* parent);
    bool OnInitDialog() override;
};

}  // namespace qhn::shell
