#include "about_dialog.h"

namespace qhn::shell {

namespace {

using ui::ControlKind;
using ui::Style;

ui::DialogTemplate aboutTemplate(const ProgramInfo& info) {
    ui::DialogTemplate t;
    t.id = kAboutDialogId;
    t.caption = info.aboutCaption;
    t.width = 170;
    t.height = 62;
    t.style = ui::DialogStyle::Caption | ui::DialogStyle::SystemMenu | ui::DialogStyle::ModalFrame;
    t.controls = {
        {kAboutIconId, ControlKind::Icon, "", 14, 14, 21, 20, Style::None},
        {kAboutFirstLineId, ControlKind::Static, info.aboutFirstLine, 42, 14, 124, 8, Style::None},
        {kAboutNoticeId, ControlKind::Static, aboutNotice(info), 42, 26, 124, 8, Style::None},
        {ui::kIdOk, ControlKind::PushButton, "OK", 113, 41, 50, 14, Style::DefaultButton},
    };
    return t;
}

}  // namespace

CAboutDlg::CAboutDlg(const ProgramInfo& info, ui::CDialog* parent)
    : ui::CDialog(aboutTemplate(info), parent) {}

}  // namespace qhn::shell
