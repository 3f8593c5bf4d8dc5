/*
 * Fills report lists and makes numbered item texts; SetUpReportList comes first, since
 * AppendReportRows writes its cells by the column indexes made there.
 */
#include "report_list.h"

#include <cstdio>

namespace qhn::device_utility {

void SetUpReportList(ui::ListView list, const std::vector<ReportColumn>& columns) {
    list.DeleteAllItems();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        list.InsertColumn(static_cast<int>(i), columns[i].heading, columns[i].widthPixels);
    }
}

void AppendReportRows(ui::ListView list, const ReportRows& rows) {
    list.ShowWindow(false);
    for (const auto& cells : rows) {
        // Inserting at the current count appends. A row without cells still takes a line, with a
        // blank first column.
        const int index = list.InsertItem(list.GetItemCount(), cells.empty() ? "" : cells[0]);
        for (std::size_t column = 1; column < cells.size(); ++column) {
            list.SetItemText(index, static_cast<int>(column), cells[column]);
        }
    }
    list.ShowWindow(true);
}

std::vector<std::string> SlotItems(int count, const char* format) {
    std::vector<std::string> items;
    for (int slot = 0; slot < count; ++slot) {
        char text[16];
        // Slot 0 with "%02d" gives "01". Longer results are cut to 15 characters, and a count of 0
        // gives no items.
        std::snprintf(text, sizeof text, format, slot + 1);
        items.emplace_back(text);
    }
    return items;
}

}  // namespace qhn::device_utility
