#include "device_utility/tab_page/value_text.h"

namespace qhn::device_utility {

ValueText::ValueText(std::initializer_list<const char*> table)
    : table_(table.begin(), table.end()) {}

ValueText::ValueText(const std::vector<std::string>& table) : table_(table) {}

ValueText::ValueText(Format format) : format_(format) {}

std::string ValueText::operator()(std::int32_t value) const {
    if (format_ != nullptr) return format_(value);
    // With SwitchText, 1 gives "Enable", while -1 and 2 give kUndefinedText instead of reading
    // outside the table.
    if (value < 0 || static_cast<std::size_t>(value) >= table_.size()) return kUndefinedText;
    return table_[static_cast<std::size_t>(value)];
}

std::vector<std::string> NumberItems(device_settings::NumberRange range) {
    std::vector<std::string> items;
    for (std::int32_t n = range.lowest; n <= range.highest; ++n) items.push_back(DecimalText(n));
    return items;
}

}  // namespace qhn::device_utility
