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

// Rows of a report list, one text per column.
using ReportRows = std::vector<std::vector<std::string>>;

// Appends the rows to the list. The list is hidden while it fills, so that it is painted once
// when it shows again rather than once for every cell.
void AppendReportRows(ui::ListView list, const ReportRows& rows);

// Items numbering count slots: slot index + 1 in the given printf format ("%d", "%02d").
std::vector<std::string> SlotItems(int count, const char* format);

}  // namespace qhn::device_utility
