#pragma once

#include <memory>

#include "dialog_shell/program_info.h"
#include "ui/dialog.h"

namespace qhn::shell {

// System-menu command that opens the About box.
constexpr unsigned kAboutCommand = 0x0010;

// Base of every program's main dialog: adds the About entry to the system menu, sets the
// program icon, opens the About box and paints the icon while minimised. A program's
// OnInitDialog calls ShellDialog::OnInitDialog first.
class ShellDialog : public ui::CDialog {
  public:
    ShellDialog(Program program, const ui::DialogTemplate& dialogTemplate);

    bool OnInitDialog() override;
    void OnSysCommand(unsigned command) override;
    void OnPaint(ui::PaintContext& context) override;
    std::shared_ptr<const ui::Icon> OnQueryDragIcon() override;

    const ProgramInfo& Info() const { return info_; }

  private:
    const ProgramInfo& info_;
    std::shared_ptr<const ui::Icon> icon_;
};

}  // namespace qhn::shell
