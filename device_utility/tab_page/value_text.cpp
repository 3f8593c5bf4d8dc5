/*
 * Turns an integer into display text, through a formatter function if one was given, otherwise by
 * using the value as an index into a table of texts.
 */
#include "device_utility/tab_page/value_text.h"

namespace qhn::device_utility {

ValueText::ValueText(std::initializer_list<const char*> table) : table_(table) {}

ValueText::ValueText(Format format) : format_(format) {}

std::string ValueText::operator()(std::int32_t value) const {
    if (format_ != nullptr) return format_(value);
    // With SwitchText, 1 gives "Enable", while -1 and 2 give kUndefinedText instead of reading
    // outside the table.
    if (value < 0 || static_cast<std::size_t>(value) >= table_.size()) return kUndefinedText;
    return table_[static_cast<std::size_t>(value)];
}

const ValueText& SwitchText() {
    static const ValueText text{"Disable", "Enable"};
    return text;
}

std::string DecimalText(std::int32_t value) { return std::to_string(value); }

}  // namespace qhn::device_utility
