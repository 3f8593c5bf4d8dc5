#pragma once

namespace qhn::device_utility {

// The main window's pages in tab order: a page's index is its tab's.
enum class PageIndex : int {
    kConfig1,
    kConfig2,
    kConfig3,
    kGsensor,
    kIButton,
    kRfid,
    kTracker,
    kBattery,
    kEvent,
};
constexpr int kPageCount = static_cast<int>(PageIndex::kEvent) + 1;

// The tab of a page, and the page of a tab.
constexpr int TabOf(PageIndex page) { return static_cast<int>(page); }
constexpr PageIndex PageAt(int tab) { return static_cast<PageIndex>(tab); }

}  // namespace qhn::device_utility
