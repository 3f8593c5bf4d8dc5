#pragma once

#include <string>
#include <vector>

#include "ui/controls.h"

namespace qhn::device_utility {

// A column of a report list: heading and width in pixels.
struct ReportColumn {
    const char* heading;
    int widthPixels;
};

// Empties the list and makes its columns, left-aligned, in order.
void SetUpReportList(ui::ListView list, const std::vector<ReportColumn>& columns);

// Inserts a row at index with one text per column.
void InsertReportRow(ui::ListView list, int index, const std::vector<std::string>& cells);

// Items numbering count slots: slot index + 1 in the given printf format ("%d", "%02d").
std::vector<std::string> SlotItems(int count, const char* format);

}  // namespace qhn::device_utility
