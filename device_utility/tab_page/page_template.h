#pragma once

#include <cstdint>
#include <vector>

#include "ui/dialog_template.h"

namespace qhn::device_utility {

// Styles the page templates share.
constexpr int kUnaddressed = -1;  // labels and frames the code never addresses
constexpr std::uint32_t kStatusEdit = ui::Style::ReadOnly | ui::Style::Border;
// A status edit whose text may be longer than the edit and scrolls within it.
constexpr std::uint32_t kScrollingStatusEdit = kStatusEdit | ui::Style::AutoHScroll;
constexpr std::uint32_t kEntryEdit = ui::Style::Border | ui::Style::AutoHScroll;
// Value combos are drop-down lists: the user can only pick an item, never type a value.
constexpr std::uint32_t kValueCombo = ui::Style::VScroll;
// Row labels end just left of the control they name.
constexpr std::uint32_t kRowLabel = ui::Style::RightAlign;
constexpr std::uint32_t kReportList = ui::Style::Report | ui::Style::Border;

// A page template: a borderless child dialog of 466 x 235 dialog units, hidden when created.
ui::DialogTemplate PageTemplate(int templateId, std::vector<ui::ControlTemplate> controls);

}  // namespace qhn::device_utility
