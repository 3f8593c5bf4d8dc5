/*
 * Gives a main dialog its About entry, icon and minimised painting; whatever it does not handle
 * itself goes on to ui::CDialog. The program's texts and the shared icon are fetched once, in the
 * constructor.
 */
#include "dialog_shell/shell_dialog.h"

#include "about_dialog.h"
#include "program_icon.h"

namespace qhn::shell {

ShellDialog::ShellDialog(Program program, const ui::DialogTemplate& dialogTemplate)
    : ui::CDialog(dialogTemplate), info_(programInfo(program)), icon_(programIcon()) {}

bool ShellDialog::OnInitDialog() {
    ui::CDialog::OnInitDialog();
    if (ui::SystemMenu* menu = GetSystemMenu()) {
        const std::string aboutText = info_.aboutMenuText;
        if (!aboutText.empty()) {
            menu->AppendSeparator();
            menu->AppendItem(kAboutCommand, aboutText);
        }
    }
    SetIcon(icon_, true);
    SetIcon(icon_, false);
    return true;
}

void ShellDialog::OnSysCommand(unsigned command) {
    // The low four bits of a system command are not part of its identity: 0x0013 masks to 0x0010
    // and still opens the box.
    if ((command & 0xFFF0u) == kAboutCommand) {
        CAboutDlg about(info_, this);
        about.DoModal();
        return;
    }
    ui::CDialog::OnSysCommand(command);
}

void ShellDialog::OnPaint(ui::PaintContext& context) {
    if (!IsIconic()) {
        ui::CDialog::OnPaint(context);
        return;
    }
    context.EraseIconBackground();
    const ui::Rect client = GetClientRect();
    // Adding 1 rounds an odd gap up: 5 spare pixels put the icon at 3.
    const int x = (client.width() - ui::kSystemIconSize.width + 1) / 2;
    const int y = (client.height() - ui::kSystemIconSize.height + 1) / 2;
    context.DrawIcon(x, y, *icon_);
}

std::shared_ptr<const ui::Icon> ShellDialog::OnQueryDragIcon() { return icon_; }

}  // namespace qhn::shell
