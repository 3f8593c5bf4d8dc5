#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qhn::ui {

enum class ControlKind {
    Static,      // text label
    GroupBox,    // frame with a caption
    PushButton,  // sends Clicked
    CheckBox,    // automatic: a click toggles the check, then sends Clicked
    Edit,        // single-line text field
    ComboBox,    // drop-down list, with an editable field when Style::DropDown is set
    ProgressBar,
    TrackBar,    // horizontal slider, sends Scrolled
    ListView,    // report style: columns and rows of texts
    ListBox,     // list of lines
    IpAddress,   // four fields 0..255, each may be blank
    TabControl,  // row of tabs; child dialogs are placed over its page area
    Icon,        // static picture
};

// Style flags of a control; combine with |.
struct Style {
    static constexpr std::uint32_t None = 0;
    static constexpr std::uint32_t ReadOnly = 1u << 0;       // edit: the user cannot type
    static constexpr std::uint32_t RightAlign = 1u << 1;     // static or edit text
    static constexpr std::uint32_t Center = 1u << 2;         // static or edit text
    static constexpr std::uint32_t AutoHScroll = 1u << 3;    // edit scrolls sideways while typing
    static constexpr std::uint32_t DropDown = 1u << 4;       // combo box with an editable field
    static constexpr std::uint32_t VScroll = 1u << 5;        // vertical scroll bar
    static constexpr std::uint32_t Report = 1u << 6;         // list view in report style
    static constexpr std::uint32_t DefaultButton = 1u << 7;  // Enter clicks this button
    static constexpr std::uint32_t Border = 1u << 8;
    static constexpr std::uint32_t Notify = 1u << 9;     // list box or static reports to its dialog
    static constexpr std::uint32_t NoTicks = 1u << 10;   // track bar without tick marks
    static constexpr std::uint32_t Hidden = 1u << 11;    // not visible at creation
    static constexpr std::uint32_t Disabled = 1u << 12;  // disabled at creation
    static constexpr std::uint32_t Sort = 1u << 13;  // sorted list; items inserted at a position
                                                     // keep that position
    static constexpr std::uint32_t NoIntegralHeight = 1u << 14;  // list box keeps its height
};

// Style flags of a dialog template.
struct DialogStyle {
    static constexpr std::uint32_t None = 0;
    static constexpr std::uint32_t Caption = 1u << 0;
    static constexpr std::uint32_t SystemMenu = 1u << 1;
    static constexpr std::uint32_t MinimizeBox = 1u << 2;
    static constexpr std::uint32_t ModalFrame = 1u << 3;
    static constexpr std::uint32_t Child = 1u << 4;      // page inside another dialog, no frame
    static constexpr std::uint32_t Visible = 1u << 5;    // a child page shown at creation
    static constexpr std::uint32_t AppWindow = 1u << 6;  // shown in the task bar
};

// One control of a dialog template. Position and size are in dialog units.
// Combo boxes give the height of the dropped-down list; the closed field is 14 units high.
struct ControlTemplate {
    int id = -1;  // -1 for controls the program never addresses
    ControlKind kind = ControlKind::Static;
    std::string text{};
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::uint32_t style = Style::None;
};

// A dialog template: the data a backend lays out. Size is in dialog units of the template's font.
struct DialogTemplate {
    int id = 0;
    std::string caption{};
    int width = 0;
    int height = 0;
    std::string fontName = "MS Shell Dlg";
    int fontPoints = 8;
    std::uint32_t style = DialogStyle::None;
    std::vector<ControlTemplate> controls{};
};

}  // namespace qhn::ui
