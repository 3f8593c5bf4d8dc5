#pragma once

#include <cstddef>
#include <functional>

namespace qhn::ui::detail {

// How to read and change the rows of one list widget (list view, list box, combo box items).
struct RowEditor {
    std::function<int()> count;
    std::function<bool(int row, std::size_t wanted)> matches;  // widget row shows wanted row
    std::function<void(int row, std::size_t wanted)> set;
    std::function<void(int row, std::size_t wanted)> insert;
    std::function<void(int row)> remove;
};

// Brings a widget's rows to wantedCount wanted rows by changing only the span that differs:
// rows equal at the start and at the end stay untouched (with their selection, and the scroll
// position with them), rows in between are set in place, inserted or removed.
void syncRows(std::size_t wantedCount, const RowEditor& rows);

}  // namespace qhn::ui::detail
