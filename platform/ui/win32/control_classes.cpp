/*
 * Translates the framework's control and dialog templates into Win32 window classes and style
 * bits. The work is table-driven: one table gives a control kind its class and base style, a
 * second adds bits according to the template's style flags, and a third does the same for dialog
 * frames. The functions read these constant tables and return plain values, so they keep no state
 * and need no order of calls.
 */
#include "win32/control_classes.h"

#include <commctrl.h>

#include <optional>

namespace qhn::ui::win32 {

namespace {

struct KindEntry {
    ControlKind kind;
    const wchar_t* windowClass;
    DWORD style;
};

// Sorting is left out on purpose: the framework keeps the items in its own order and the
// control shows them as they are.
constexpr KindEntry kKinds[] = {
    {ControlKind::Static, L"STATIC", SS_LEFT},
    {ControlKind::GroupBox, L"BUTTON", BS_GROUPBOX},
    {ControlKind::PushButton, L"BUTTON", WS_TABSTOP},
    {ControlKind::CheckBox, L"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP},
    {ControlKind::Edit, L"EDIT", ES_LEFT | WS_TABSTOP},
    {ControlKind::ComboBox, L"COMBOBOX", WS_TABSTOP},
    {ControlKind::ProgressBar, PROGRESS_CLASSW, 0},
    {ControlKind::TrackBar, TRACKBAR_CLASSW, TBS_HORZ | TBS_BOTTOM | WS_TABSTOP},
    {ControlKind::ListView, WC_LISTVIEWW,
     LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_TABSTOP},
    {ControlKind::ListBox, L"LISTBOX", LBS_NOTIFY | WS_TABSTOP},
    {ControlKind::IpAddress, WC_IPADDRESSW, WS_TABSTOP},
    // Pages placed over the tab control are its siblings; the control must not paint over them.
    {ControlKind::TabControl, WC_TABCONTROLW, WS_TABSTOP | WS_CLIPSIBLINGS},
    {ControlKind::Icon, L"STATIC", SS_ICON},
};

// What a style flag adds when set (and when clear) for one kind, or for every kind.
struct FlagEntry {
    std::uint32_t flag;
    std::optional<ControlKind> kind;
    DWORD whenSet;
    DWORD whenClear;
    DWORD exWhenSet;
};

// An entry can add bits when its flag is clear, so a template style of 0 still yields styles. A
// list view is in report mode either way; Report just decides whether the column headers show.
const FlagEntry kFlags[] = {
    {Style::ReadOnly, ControlKind::Edit, ES_READONLY, 0, 0},
    {Style::RightAlign, ControlKind::Static, SS_RIGHT, 0, 0},
    {Style::RightAlign, ControlKind::Edit, ES_RIGHT, 0, 0},
    {Style::Center, ControlKind::Static, SS_CENTER, 0, 0},
    {Style::Center, ControlKind::Edit, ES_CENTER, 0, 0},
    {Style::AutoHScroll, ControlKind::Edit, ES_AUTOHSCROLL, 0, 0},
    {Style::DropDown, ControlKind::ComboBox, CBS_DROPDOWN | CBS_AUTOHSCROLL, CBS_DROPDOWNLIST, 0},
    {Style::VScroll, std::nullopt, WS_VSCROLL, 0, 0},
    {Style::Report, ControlKind::ListView, 0, LVS_NOCOLUMNHEADER, 0},
    {Style::DefaultButton, ControlKind::PushButton, BS_DEFPUSHBUTTON, BS_PUSHBUTTON, 0},
    {Style::Border, std::nullopt, 0, 0, WS_EX_CLIENTEDGE},
    {Style::Notify, ControlKind::Static, SS_NOTIFY, 0, 0},
    {Style::NoTicks, ControlKind::TrackBar, TBS_NOTICKS, TBS_AUTOTICKS, 0},
    {Style::Hidden, std::nullopt, 0, WS_VISIBLE, 0},
    {Style::Disabled, std::nullopt, WS_DISABLED, 0, 0},
    {Style::NoIntegralHeight, ControlKind::ListBox, LBS_NOINTEGRALHEIGHT, 0, 0},
    {Style::NoIntegralHeight, ControlKind::ComboBox, CBS_NOINTEGRALHEIGHT, 0, 0},
};

struct DialogFlagEntry {
    std::uint32_t flag;
    DWORD style;
    DWORD exStyle;
};

// The flags are applied independently. Windows expects WS_CAPTION with WS_SYSMENU, and WS_SYSMENU
// with WS_MINIMIZEBOX, so a template has to set those together.
constexpr DialogFlagEntry kDialogFlags[] = {
    {DialogStyle::Caption, WS_CAPTION, 0},
    {DialogStyle::SystemMenu, WS_SYSMENU, 0},
    {DialogStyle::MinimizeBox, WS_MINIMIZEBOX, 0},
    {DialogStyle::ModalFrame, DS_MODALFRAME, WS_EX_DLGMODALFRAME},
    {DialogStyle::AppWindow, 0, WS_EX_APPWINDOW},
};

}  // namespace

const wchar_t* windowClassOf(ControlKind kind) {
    for (const KindEntry& entry : kKinds) {
        if (entry.kind == kind) return entry.windowClass;
    }
    // A kind without a table entry falls back to a static control; controlStyles then adds no base
    // style for it.
    return L"STATIC";
}

// Starts from WS_CHILD and ORs in the table bits. A combo box with style 0 gets WS_TABSTOP from
// its kind, CBS_DROPDOWNLIST because DropDown is clear and WS_VISIBLE because Hidden is clear.
WindowStyles controlStyles(const ControlTemplate& control) {
    WindowStyles styles{WS_CHILD, 0};
    for (const KindEntry& entry : kKinds) {
        if (entry.kind == control.kind) styles.style |= entry.style;
    }
    for (const FlagEntry& entry : kFlags) {
        // Must come before the flag test: low style bits mean different things per class.
        // Otherwise the whenClear bit TBS_AUTOTICKS (1) would reach an edit control, where 1 is
        // ES_CENTER.
        if (entry.kind && *entry.kind != control.kind) continue;
        const bool set = (control.style & entry.flag) != 0;
        styles.style |= set ? entry.whenSet : entry.whenClear;
        if (set) styles.exStyle |= entry.exWhenSet;
    }
    return styles;
}

WindowStyles dialogStyles(const DialogTemplate& dialog, bool childPage) {
    WindowStyles styles{DS_SHELLFONT, 0};  // DS_SHELLFONT includes DS_SETFONT
    // DS_CONTROL lets the keyboard move between the page's controls and those of the dialog around
    // it. WS_VISIBLE is set in neither case.
    styles.style |= childPage ? WS_CHILD | DS_CONTROL : WS_POPUP | DS_CENTER;
    if (childPage) return styles;  // a page has no frame of its own
    for (const DialogFlagEntry& entry : kDialogFlags) {
        if ((dialog.style & entry.flag) == 0) continue;
        styles.style |= entry.style;
        styles.exStyle |= entry.exStyle;
    }
    return styles;
}

}  // namespace qhn::ui::win32
