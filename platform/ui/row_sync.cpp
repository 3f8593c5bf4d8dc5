/*
 * Matches rows from both ends inward, then edits only the span left between them: overwrite first,
 * then insert or remove the difference.
 */
#include "row_sync.h"

#include <algorithm>

namespace qhn::ui::detail {

void syncRows(std::size_t wantedCount, const RowEditor& rows) {
    const int have = rows.count();
    const int want = static_cast<int>(wantedCount);
    const int common = std::min(have, want);
    int head = 0;
    while (head < common && rows.matches(head, static_cast<std::size_t>(head))) ++head;
    int tail = 0;
    // Stopping at common - head keeps the two runs from overlapping: from A A to A, head is 1 and
    // tail 0, so one row goes.
    while (tail < common - head &&
           rows.matches(have - 1 - tail, static_cast<std::size_t>(want - 1 - tail))) {
        ++tail;
    }
    const int oldSpan = have - head - tail;
    const int newSpan = want - head - tail;
    const int kept = std::min(oldSpan, newSpan);
    for (int i = 0; i < kept; ++i) {
        if (!rows.matches(head + i, static_cast<std::size_t>(head + i))) {
            rows.set(head + i, static_cast<std::size_t>(head + i));
        }
    }
    for (int i = kept; i < newSpan; ++i) rows.insert(head + i, static_cast<std::size_t>(head + i));
    // Later rows move up after each removal, so the index stays put.
    for (int i = kept; i < oldSpan; ++i) rows.remove(head + kept);
}

}  // namespace qhn::ui::detail
