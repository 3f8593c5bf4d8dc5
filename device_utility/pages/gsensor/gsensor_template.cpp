#include "gsensor_template.h"

#include "page_template.h"

namespace qhn::device_utility {

namespace {

using ui::ControlKind;
using ui::Style;

// The register selector keeps its editable field; typed text selects no register.
constexpr std::uint32_t kSelectorCombo = Style::DropDown | Style::VScroll;

}  // namespace

const ui::DialogTemplate& GsensorTemplate() {
    // clang-format off
    static const ui::DialogTemplate pageTemplate = PageTemplate(132, {
        {kUnaddressed, ControlKind::Static, "G-Sensor Reg Index :", 7, 13, 70, 8},
        {kRegisterSelector, ControlKind::ComboBox, "", 82, 11, 101, 150, kSelectorCombo},
        {kReadRegisterButton, ControlKind::PushButton, "Read G-Sensor Data", 193, 7, 77, 20},
        {kReadValueEdit, ControlKind::Edit, "", 275, 10, 20, 14, kStatusEdit},
        {kWriteRegisterButton, ControlKind::PushButton, "Write G-Sensor Data", 300, 7, 75, 20},
        {kWriteValueEdit, ControlKind::Edit, "", 379, 10, 20, 14, kEntryEdit},
        {kUnaddressed, ControlKind::Static, "Ex : 0xFF or FF", 403, 13, 50, 8},
        {kRegisterRefreshButton, ControlKind::PushButton, "Refresh", 405, 33, 54, 28},
        {kRegisterList, ControlKind::ListView, "", 7, 33, 393, 194, kReportList},
        {kUnaddressed, ControlKind::Static, "DATAX :", 405, 94, 28, 8},
        {kAccelerationXEdit, ControlKind::Edit, "", 405, 107, 48, 14, kStatusEdit},
        {kUnaddressed, ControlKind::Static, "DATAY :", 405, 127, 28, 8},
        {kAccelerationYEdit, ControlKind::Edit, "", 405, 139, 48, 14, kStatusEdit},
        {kUnaddressed, ControlKind::Static, "DATAZ :", 405, 158, 28, 8},
        {kAccelerationZEdit, ControlKind::Edit, "", 405, 170, 48, 14, kStatusEdit},
    });
    // clang-format on
    return pageTemplate;
}

}  // namespace qhn::device_utility
