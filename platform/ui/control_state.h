#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/dialog_template.h"
#include "ui/types.h"
#include "window_text.h"

namespace qhn::ui::detail {

// What changed in a control; a view shows these aspects anew.
enum ControlChange : int {
    kChangeNone = 0,
    kChangeText = 1 << 0,
    kChangeEnabled = 1 << 1,
    kChangeVisible = 1 << 2,
    kChangeCheck = 1 << 3,
    kChangeItems = 1 << 4,      // combo, list box or tab items
    kChangeSelection = 1 << 5,  // combo, list box or tab selection
    kChangeRange = 1 << 6,      // progress bar or track bar range and position
    kChangeColumns = 1 << 7,
    kChangeRows = 1 << 8,
    kChangeAddress = 1 << 9,
    kChangeColor = 1 << 10,
    kChangeIcon = 1 << 11,
    kChangeGeometry = 1 << 12,  // tab item size
    kChangeRepaint = 1 << 13,   // paint at once
    kChangeTopIndex = 1 << 14,  // list box scrolled by the program
};

struct ListColumn {
    std::string heading;
    int width = 0;
};

// Everything a control shows, held by the dialog core and touched only on the UI thread.
// Narrow texts are in the system code page; the window text and the items keep the form they
// were given in (WindowText). Each kind uses the fields that apply to it.
struct ControlState {
    ControlTemplate source;
    Rect pixels;  // relative to the dialog's client area
    WindowText text;
    bool enabled = true;
    bool visible = true;
    int checked = 0;
    std::vector<WindowText> items;  // combo, list box, tab captions
    int selection = -1;
    int topIndex = 0;
    int lower = 0;
    int upper = 100;
    int pos = 0;
    std::vector<ListColumn> columns;
    std::vector<std::vector<std::string>> rows;  // each row has one text per column or more
    std::array<std::optional<std::uint8_t>, 4> address;
    std::optional<Rgb> textColor;
    std::shared_ptr<const Icon> icon;
    std::optional<Size> tabItemSize;

    int id() const { return source.id; }
    ControlKind kind() const { return source.kind; }
    bool has(std::uint32_t style) const { return (source.style & style) != 0; }
};

ControlState makeControlState(const ControlTemplate& source, const Rect& pixels);

// Behaviour shared by every backend. Each returns what the matching handle call returns.
int insertItem(std::vector<WindowText>& items, int& selection, int index, const WindowText& text);
int deleteItem(std::vector<WindowText>& items, int& selection, int index);
int comboSetCurSel(ControlState& combo, int index);
void comboResetContent(ControlState& combo);
void setRange(ControlState& bar, int lower, int upper);
int setPos(ControlState& bar, int pos);  // returns the previous position
int listViewInsertRow(ControlState& list, int index, const std::string& text);
bool listViewSetText(ControlState& list, int row, int column, const std::string& text);
std::string listViewText(const ControlState& list, int row, int column);
int listBoxSetTopIndex(ControlState& list, int index);
int appendTrimmed(ControlState& list, const std::vector<std::string>& texts, int keepAtMost);
int copyLimited(const std::string& text, char* buffer, int capacity);
int copyLimited(const std::u16string& text, char16_t* buffer, int capacity);

}  // namespace qhn::ui::detail
