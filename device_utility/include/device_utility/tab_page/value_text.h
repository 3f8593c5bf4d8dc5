#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "device_settings/value_tables.h"

namespace qhn::device_utility {

using device_settings::DecimalText;
using device_settings::kUndefinedText;
using device_settings::SwitchItems;

// Turns a value read from the device into the text a status edit shows: either through a table
// indexed by the value (kUndefinedText outside it) or through a format function.
class ValueText {
  public:
    using Format = std::string (*)(std::int32_t value);

    ValueText(std::initializer_list<const char*> table);
    ValueText(const std::vector<std::string>& table);
    ValueText(Format format);

    std::string operator()(std::int32_t value) const;

  private:
    std::vector<std::string> table_;
    Format format_ = nullptr;
};

// Items of a combo box listing the numbers of a range in decimal, in order: an item's position
// is its number less the lowest.
std::vector<std::string> NumberItems(device_settings::NumberRange range);

}  // namespace qhn::device_utility
