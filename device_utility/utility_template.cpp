/*
 * Describes the main window's layout as data: a tab control above a Save button and a read-only
 * status line, under the ids the dialog code uses to find them.
 */
#include "utility_template.h"

#include "status_line.h"

namespace qhn::device_utility {

const ui::DialogTemplate& MainTemplate() {
    using ui::ControlKind;
    using ui::DialogStyle;
    using ui::Style;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const ui::DialogTemplate mainTemplate{
        102,
        "QHN5876_Utility",
        480,
        295,
        "MS Shell Dlg",
        8,
        DialogStyle::Caption | DialogStyle::SystemMenu | DialogStyle::MinimizeBox |
            DialogStyle::ModalFrame | DialogStyle::AppWindow,
        {
            {kTabHostId, ControlKind::TabControl, "", 7, 7, 466, 256},
            {kSaveButtonId, ControlKind::PushButton, "Save", 411, 264, 62, 24},
            {kStatusLineId, ControlKind::Edit, "", 7, 268, 399, 20,
             Style::ReadOnly | Style::Border | Style::AutoHScroll},
        }};
    return mainTemplate;
}

}  // namespace qhn::device_utility
