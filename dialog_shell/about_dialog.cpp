/*
 * Builds the About box at run time from one program's ProgramInfo, so the programs share a layout
 * and differ in their texts. The constructor passes the template to the base dialog, and the icon
 * is set during initialisation.
 */
#include "about_dialog.h"

#include "program_icon.h"

namespace qhn::shell {

namespace {

using ui::ControlKind;
using ui::Style;

ui::DialogTemplate aboutTemplate(const ProgramInfo& info) {
    ui::DialogTemplate t;
    t.id = kAboutDialogId;
    t.caption = info.aboutCaption;
    // Wide enough for the longest product line and notice of the five programs.
    t.width = 250;
    // The OK button ends at 41 + 14 = 55, leaving a margin of 7; its right edge, 193 + 50 = 243,
    // leaves the same.
    t.height = 62;
    t.style = ui::DialogStyle::Caption | ui::DialogStyle::SystemMenu | ui::DialogStyle::ModalFrame;
    t.controls = {
        {kAboutIconId, ControlKind::Icon, "", 14, 14, 21, 20, Style::None},
        {kAboutFirstLineId, ControlKind::Static, aboutFirstLine(info), 42, 14, 201, 8, Style::None},
        {kAboutNoticeId, ControlKind::Static, aboutNotice(info), 42, 26, 201, 8, Style::None},
        {ui::kIdOk, ControlKind::PushButton, "OK", 193, 41, 50, 14, Style::DefaultButton},
    };
    return t;
}

}  // namespace

CAboutDlg::CAboutDlg(const ProgramInfo& info, ui::CDialog* parent)
    : ui::CDialog(aboutTemplate(info), parent) {}

bool CAboutDlg::OnInitDialog() {
    ui::CDialog::OnInitDialog();
    Item<ui::IconControl>(kAboutIconId).SetIcon(programIcon());
    return true;
}

}  // namespace qhn::shell
