#include "win32/control_view.h"

#include <commctrl.h>

#include <algorithm>
#include <cwchar>

#include "row_sync.h"
#include "win32/wide_text.h"

namespace qhn::ui::win32 {

using detail::ControlState;

namespace {

LRESULT send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessageW(window, message, wParam, lParam);
}

// Sets the window's text when it shows another; true when it did.
bool showText(HWND window, const detail::WindowText& text) {
    const std::wstring wide = windowsText(text);
    if (windowText(window) == wide) return false;
    SetWindowTextW(window, wide.c_str());
    return true;
}

// Sets the bar's range and position where they differ from what it shows; true when it did.
bool showBar(HWND window, const ControlState& state) {
    const int lower = std::min(state.lower, state.upper);
    const int upper = std::max(state.lower, state.upper);
    PBRANGE shown{};
    send(window, PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&shown));
    const bool range = shown.iLow != lower || shown.iHigh != upper;
    if (range) send(window, PBM_SETRANGE32, static_cast<WPARAM>(lower), upper);
    const bool pos = range || send(window, PBM_GETPOS) != state.pos;
    if (pos) send(window, PBM_SETPOS, static_cast<WPARAM>(state.pos));
    return pos;
}

// The messages that read and change the strings of a combo box or a list box.
struct StringListMessages {
    UINT count;
    UINT textLength;
    UINT text;
    UINT insert;
    UINT remove;
};
constexpr StringListMessages kComboItems{CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT,
                                         CB_INSERTSTRING, CB_DELETESTRING};
constexpr StringListMessages kListBoxItems{LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT, LB_INSERTSTRING,
                                           LB_DELETESTRING};

void showItems(HWND window, const StringListMessages& messages,
               const std::vector<detail::WindowText>& items) {
    std::vector<std::wstring> wanted;
    for (const detail::WindowText& item : items) wanted.push_back(windowsText(item));
    const auto itemText = [&](int row) {
        const LRESULT length = send(window, messages.textLength, static_cast<WPARAM>(row));
        std::wstring text(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, L'\0');
        send(window, messages.text, static_cast<WPARAM>(row),
             reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<std::size_t>(std::max<LRESULT>(length, 0)));
        return text;
    };
    const auto insert = [&](int row, std::size_t i) {
        send(window, messages.insert, static_cast<WPARAM>(row),
             reinterpret_cast<LPARAM>(wanted[i].c_str()));
    };
    const auto remove = [&](int row) { send(window, messages.remove, static_cast<WPARAM>(row)); };
    detail::syncRows(wanted.size(),
                     {[&] { return static_cast<int>(send(window, messages.count)); },
                      [&](int row, std::size_t i) { return itemText(row) == wanted[i]; },
                      [&](int row, std::size_t i) {
                          remove(row);
                          insert(row, i);
                      },
                      insert, remove});
}

void showColumns(ControlView& view, const ControlState& state) {
    while (send(view.window, LVM_DELETECOLUMN, 0) != FALSE) {
    }
    send(view.window, LVM_DELETEALLITEMS);
    view.shownRows.clear();
    for (std::size_t i = 0; i < state.columns.size(); ++i) {
        std::wstring heading = windowsText(state.columns[i].heading);
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.cx = state.columns[i].width;
        column.pszText = heading.data();
        send(view.window, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
    }
}

void showCells(HWND list, int row, const std::vector<std::string>& cells, std::size_t columns) {
    for (std::size_t column = 0; column < columns; ++column) {
        std::wstring text = column < cells.size() ? windowsText(cells[column]) : std::wstring();
        LVITEMW item{};
        item.iSubItem = static_cast<int>(column);
        item.pszText = text.data();
        send(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    }
}

// The callbacks change the control and view.shownRows together. Changing one without the other
// would make later comparisons skip or misplace rows.
void showRows(ControlView& view, const ControlState& state) {
    auto& shown = view.shownRows;
    const auto& rows = state.rows;
    // With no columns defined, the item's own text is still written from the first cell.
    const std::size_t columns = std::max<std::size_t>(1, state.columns.size());
    const auto at = [](int row) { return static_cast<std::size_t>(row); };
    detail::syncRows(rows.size(),
                     {[&] { return static_cast<int>(shown.size()); },
                      [&](int row, std::size_t i) { return shown[at(row)] == rows[i]; },
                      [&](int row, std::size_t i) {
                          showCells(view.window, row, rows[i], columns);
                          shown[at(row)] = rows[i];
                      },
                      [&](int row, std::size_t i) {
                          // LVM_INSERTITEMW can set just the item's first text, so the row is
                          // inserted empty and showCells then fills all its columns.
                          LVITEMW item{};
                          item.mask = LVIF_TEXT;
                          item.iItem = row;
                          item.pszText = const_cast<wchar_t*>(L"");
                          send(view.window, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
                          showCells(view.window, row, rows[i], columns);
                          shown.insert(shown.begin() + row, rows[i]);
                      },
                      [&](int row) {
                          send(view.window, LVM_DELETEITEM, static_cast<WPARAM>(row));
                          shown.erase(shown.begin() + row);
                      }});
}

// The edit fields of an IP address control, left to right.
std::vector<HWND> ipFieldWindows(HWND control) {
    std::vector<HWND> fields;
    for (HWND child = GetWindow(control, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        fields.push_back(child);
    }
    const auto left = [](HWND window) {
        RECT rect{};
        GetWindowRect(window, &rect);
        return rect.left;
    };
    // The order of sibling windows is not relied on to match the order on screen, so the fields
    // are sorted by their left edge. Screen coordinates are enough because they are just compared
    // with each other.
    std::sort(fields.begin(), fields.end(), [&](HWND a, HWND b) { return left(a) < left(b); });
    return fields;
}

void showAddress(HWND control, const IpAddressControl::Fields& fields) {
    // Setting what the fields already show would put the caret back while the user types.
    if (ipAddressFields(control) == fields) return;
    BYTE value[4]{};
    for (std::size_t i = 0; i < 4; ++i) value[i] = fields[i].value_or(0);
    send(control, IPM_SETADDRESS, 0,
         static_cast<LPARAM>(MAKEIPADDRESS(value[0], value[1], value[2], value[3])));
    const std::vector<HWND> edits = ipFieldWindows(control);
    for (std::size_t i = 0; i < 4 && i < edits.size(); ++i) {
        if (!fields[i]) SetWindowTextW(edits[i], L"");
    }
}

void showTabs(HWND window, const ControlState& state) {
    send(window, TCM_DELETEALLITEMS);
    for (std::size_t i = 0; i < state.items.size(); ++i) {
        std::wstring caption = windowsText(state.items[i]);
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = caption.data();
        send(window, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
    }
}

// True when at least one of the given aspects is in the mask, not necessarily all of them.
bool has(int changes, int aspects) { return (changes & aspects) != 0; }

}  // namespace

void showControl(ControlView& view, const ControlState& state, int changes, bool typing) {
    HWND window = view.window;
    // Whether anything was sent that may change the window's look. A text or bar that shows the
    // state already is left alone and not painted again: under Wine even the paint of a window
    // with nothing to paint is a trip to its server, which a program that sets its progress
    // after every block it sends would pay between every two blocks.
    bool sent = has(changes, ~(detail::kChangeText | detail::kChangeRange));
    if (has(changes, detail::kChangeEnabled)) EnableWindow(window, state.enabled);
    if (has(changes, detail::kChangeVisible))
        ShowWindow(window, state.visible ? SW_SHOWNA : SW_HIDE);
    if (has(changes, detail::kChangeColor)) InvalidateRect(window, nullptr, TRUE);

    switch (state.kind()) {
        case ControlKind::Static:
        case ControlKind::GroupBox:
        case ControlKind::PushButton:
        case ControlKind::Edit:
            if (has(changes, detail::kChangeText)) sent |= showText(window, state.text);
            break;
        case ControlKind::CheckBox:
            if (has(changes, detail::kChangeText)) sent |= showText(window, state.text);
            if (has(changes, detail::kChangeCheck)) {
                send(window, BM_SETCHECK, state.checked != 0 ? BST_CHECKED : BST_UNCHECKED);
            }
            break;
        case ControlKind::ComboBox:
            if (has(changes, detail::kChangeItems)) showItems(window, kComboItems, state.items);
            if (has(changes,
                    detail::kChangeItems | detail::kChangeSelection | detail::kChangeText)) {
                if (!typing && send(window, CB_GETCURSEL) != state.selection) {
                    send(window, CB_SETCURSEL, static_cast<WPARAM>(state.selection));
                    sent = true;
                }
                if (state.has(Style::DropDown)) sent |= showText(window, state.text);
            }
            break;
        case ControlKind::ProgressBar:
            if (has(changes, detail::kChangeRange)) sent |= showBar(window, state);
            break;
        case ControlKind::TrackBar:
            if (has(changes, detail::kChangeRange)) {
                send(window, TBM_SETRANGEMIN, FALSE, std::min(state.lower, state.upper));
                send(window, TBM_SETRANGEMAX, FALSE, std::max(state.lower, state.upper));
                send(window, TBM_SETPOS, TRUE, state.pos);
                sent = true;
            }
            break;
        case ControlKind::ListView:
            if (has(changes, detail::kChangeColumns)) showColumns(view, state);
            if (has(changes, detail::kChangeRows | detail::kChangeColumns)) showRows(view, state);
            break;
        case ControlKind::ListBox:
            if (has(changes, detail::kChangeItems)) showItems(window, kListBoxItems, state.items);
            if (has(changes, detail::kChangeItems | detail::kChangeSelection) &&
                send(window, LB_GETCURSEL) != state.selection) {
                send(window, LB_SETCURSEL, static_cast<WPARAM>(state.selection));
            }
            if (has(changes, detail::kChangeTopIndex)) {
                send(window, LB_SETTOPINDEX, static_cast<WPARAM>(state.topIndex));
            }
            break;
        case ControlKind::IpAddress:
            if (has(changes, detail::kChangeAddress)) showAddress(window, state.address);
            break;
        case ControlKind::TabControl:
            if (has(changes, detail::kChangeItems)) showTabs(window, state);
            if (has(changes, detail::kChangeItems | detail::kChangeSelection)) {
                send(window, TCM_SETCURSEL, static_cast<WPARAM>(state.selection));
            }
            break;
        case ControlKind::Icon:
            if (has(changes, detail::kChangeIcon) && state.icon) {
                IconHandle icon = createIcon(*state.icon);
                send(window, STM_SETICON, reinterpret_cast<WPARAM>(icon.get()));
                view.icon = std::move(icon);  // the one shown before is released now
            }
            break;
    }
    // Show the new state at once, also while a handler keeps the UI thread from painting.
    if (sent && IsWindowVisible(window)) {
        if (has(changes, detail::kChangeRepaint)) {
            RedrawWindow(window, nullptr, nullptr,
                         RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        } else {
            UpdateWindow(window);
        }
    }
}

// Reads the edit fields directly because IPM_GETADDRESS reports a blank field as 0. Here a blank
// field stays without a value, and so does one whose window is not found.
IpAddressControl::Fields ipAddressFields(HWND control) {
    IpAddressControl::Fields fields;
    const std::vector<HWND> edits = ipFieldWindows(control);
    for (std::size_t i = 0; i < 4 && i < edits.size(); ++i) {
        const std::wstring text = windowText(edits[i]);
        if (text.empty()) continue;
        // Limits the number to what a byte holds: 300 becomes 255. Text that does not start with a
        // number reads as 0.
        fields[i] =
            static_cast<std::uint8_t>(std::clamp(std::wcstol(text.c_str(), nullptr, 10), 0L, 255L));
    }
    return fields;
}

}  // namespace qhn::ui::win32
