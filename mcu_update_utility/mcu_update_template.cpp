/*
 * Describes the main dialog as one table of controls, shared by both builds. The four numbers of a
 * row are left, top, width and height: the file name edit starts at 45, just right of its label,
 * which ends at 7 + 36 = 43. Rows with a ControlId are reached by the dialog code, so their kinds
 * must fit the wrappers it declares.
 */
#include "mcu_update_utility/mcu_update_template.h"

namespace qhn::mcu_utility {

// The model affects the caption alone, which comes from the program info of its build; layout and
// ids stay the same.
ui::DialogTemplate mcuUpdateTemplate(Model model) {
    using ui::ControlKind;
    using ui::Style;
    // Shared by the fixed labels and the group box, so it can't be used to find a single control.
    constexpr int kUnaddressed = -1;
    return {
        102,
        shell::programInfo(utilityBuild(model).program).mainCaption,
        325,
        124,
        "MS Shell Dlg",
        8,
        ui::DialogStyle::Caption | ui::DialogStyle::SystemMenu | ui::DialogStyle::MinimizeBox |
            ui::DialogStyle::ModalFrame | ui::DialogStyle::AppWindow,
        {
            {kUnaddressed, ControlKind::Static, "File Name :", 7, 9, 36, 8},
            {kFileEdit, ControlKind::Edit, "", 45, 7, 241, 14, Style::AutoHScroll | Style::Border},
            {kBrowseButton, ControlKind::PushButton, "...", 291, 7, 25, 14},
            {kUnaddressed, ControlKind::Static, "Version :", 7, 27, 29, 8},
            {kVersionEdit, ControlKind::Edit, "", 45, 25, 86, 14, Style::ReadOnly | Style::Border},
            {kDllVersionEdit, ControlKind::Edit, "", 257, 25, 59, 14,
             Style::ReadOnly | Style::Border},
            {kUnaddressed, ControlKind::Static, "Erase Flash :", 7, 46, 42, 8},
            {kUnaddressed, ControlKind::Static, "Update Progress :", 7, 59, 59, 8},
            {kUnaddressed, ControlKind::Static, "Check Progress :", 7, 73, 55, 8},
            {kPhaseBar, ControlKind::ProgressBar, "", 69, 48, 175, 6},
            {kUpdateBar, ControlKind::ProgressBar, "", 69, 61, 175, 6},
            {kCheckBar, ControlKind::ProgressBar, "", 69, 74, 175, 6},
            {kPhaseLabel, ControlKind::Static, "0%", 248, 46, 19, 8, Style::RightAlign},
            {kUpdateLabel, ControlKind::Static, "0%", 248, 59, 19, 8, Style::RightAlign},
            {kCheckLabel, ControlKind::Static, "0%", 248, 73, 19, 8, Style::RightAlign},
            {kUpdateButton, ControlKind::PushButton, "Update", 272, 45, 46, 38},
            {kCheckBox, ControlKind::CheckBox, "Check MCU code after successful upgrade.", 15, 101,
             153, 10},
            {kUnaddressed, ControlKind::GroupBox, "Option", 7, 88, 310, 28},
        }};
}

}  // namespace qhn::mcu_utility
