#include "control_state.h"

#include <algorithm>

#include "text/cut_text.h"

namespace qhn::ui::detail {

ControlState makeControlState(const ControlTemplate& source, const Rect& pixels) {
    ControlState state;
    state.source = source;
    state.pixels = pixels;
    state.enabled = !state.has(Style::Disabled);
    state.visible = !state.has(Style::Hidden);
    // The listed kinds start with empty text whatever their template says. A combo box gets its
    // text later, from comboSetCurSel.
    switch (source.kind) {
        case ControlKind::ComboBox:
        case ControlKind::ListBox:
        case ControlKind::TabControl:
        case ControlKind::ListView:
        case ControlKind::ProgressBar:
        case ControlKind::TrackBar:
        case ControlKind::IpAddress:
        case ControlKind::Icon:
            break;  // these show no window text of their own
        default:
            state.text = source.text;
    }
    return state;
}

int insertItem(std::vector<WindowText>& items, int& selection, int index, const WindowText& text) {
    const int count = static_cast<int>(items.size());
    if (index < -1 || index > count) return -1;
    const int at = index == -1 ? count : index;
    items.insert(items.begin() + at, text);
    if (selection >= at) ++selection;  // the selected item keeps its selection
    return at;
}

int deleteItem(std::vector<WindowText>& items, int& selection, int index) {
    const int count = static_cast<int>(items.size());
    if (index < 0 || index >= count) return -1;
    items.erase(items.begin() + index);
    if (selection == index) {
        selection = -1;
    } else if (selection > index) {
        --selection;
    }
    return count - 1;
}

// An index out of range, -1 included, clears both selection and text and returns -1. Text and
// selection are set together so that the text shown is that of the selected item.
int comboSetCurSel(ControlState& combo, int index) {
    if (index < 0 || index >= static_cast<int>(combo.items.size())) {
        combo.selection = -1;
        combo.text.clear();
        return -1;
    }
    combo.selection = index;
    combo.text = combo.items[index];
    return index;
}

void comboResetContent(ControlState& combo) {
    combo.items.clear();
    combo.selection = -1;
    combo.text.clear();
}

void setRange(ControlState& bar, int lower, int upper) {
    bar.lower = lower;
    bar.upper = upper;
    // std::clamp needs its bounds in order, and a range may be given reversed: 100 to 0 with pos
    // 120 clamps between 0 and 100 and gives 100.
    bar.pos = std::clamp(bar.pos, std::min(lower, upper), std::max(lower, upper));
}

int setPos(ControlState& bar, int pos) {
    const int previous = bar.pos;
    bar.pos = std::clamp(pos, std::min(bar.lower, bar.upper), std::max(bar.lower, bar.upper));
    return previous;
}

int listViewInsertRow(ControlState& list, int index, const std::string& text) {
    const int count = static_cast<int>(list.rows.size());
    // Unlike insertItem, an index out of range appends here.
    const int at = (index < 0 || index > count) ? count : index;
    // At least one cell even without columns, because the next line writes to row[0].
    std::vector<std::string> row(std::max<std::size_t>(list.columns.size(), 1));
    row[0] = text;
    list.rows.insert(list.rows.begin() + at, std::move(row));
    return at;
}

bool listViewSetText(ControlState& list, int row, int column, const std::string& text) {
    if (row < 0 || row >= static_cast<int>(list.rows.size()) || column < 0) return false;
    auto& cells = list.rows[row];
    // A row can be shorter than the column list when columns were added after it. It grows on
    // demand: writing column 2 of a one-cell row in a three-column list makes three cells, with
    // cell 1 empty.
    if (column >= static_cast<int>(cells.size())) {
        if (column >= static_cast<int>(list.columns.size())) return false;
        cells.resize(column + 1);
    }
    cells[column] = text;
    return true;
}

std::string listViewText(const ControlState& list, int row, int column) {
    if (row < 0 || row >= static_cast<int>(list.rows.size()) || column < 0) return {};
    const auto& cells = list.rows[row];
    return column < static_cast<int>(cells.size()) ? cells[column] : std::string();
}

int listBoxSetTopIndex(ControlState& list, int index) {
    const int count = static_cast<int>(list.items.size());
    if (index < 0 || (index >= count && count > 0)) return -1;
    list.topIndex = index;
    return 0;
}

int appendTrimmed(ControlState& list, const std::vector<std::string>& texts, int keepAtMost) {
    std::vector<WindowText>& items = list.items;
    items.insert(items.end(), texts.begin(), texts.end());
    const int excess = static_cast<int>(items.size()) - std::max(keepAtMost, 0);
    if (excess > 0) {
        items.erase(items.begin(), items.begin() + excess);
        // The selection and the first line shown stay with their lines, as DeleteString keeps
        // them.
        list.selection = list.selection < excess ? -1 : list.selection - excess;
        list.topIndex = std::max(list.topIndex - excess, 0);
    }
    return static_cast<int>(items.size()) - 1;
}

template <typename Char>
static int copyLimitedText(const std::basic_string<Char>& text, Char* buffer, int capacity) {
    // Without room for the terminator nothing is written. Otherwise at most capacity - 1 units are
    // copied and the result, which leaves out the terminator, is the number copied.
    if (buffer == nullptr || capacity <= 0) return 0;
    const int count = std::min(static_cast<int>(text.size()), capacity - 1);
    std::copy_n(text.data(), count, buffer);
    buffer[count] = Char(0);
    return count;
}

int copyLimited(const std::string& text, char* buffer, int capacity) {
    // A narrow text is cut between characters, never inside one.
    return copyLimitedText(
        capacity > 0 ? text::cutText(text, static_cast<std::size_t>(capacity - 1)) : text, buffer,
        capacity);
}

int copyLimited(const std::u16string& text, char16_t* buffer, int capacity) {
    return copyLimitedText(text, buffer, capacity);
}

}  // namespace qhn::ui::detail
