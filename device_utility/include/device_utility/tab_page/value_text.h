#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "device_settings/value_tables.h"

namespace qhn::device_utility {

// Turns a value read from the device into the text a status edit shows: either through a table
// indexed by the value ("Undefined" outside it) or through a format function.
class ValueText {
  public:
    using Format = std::string (*)(std::int32_t value);

    ValueText(std::initializer_list<const char*> table);
    ValueText(Format format);

    std::string operator()(std::int32_t value) const;

  private:
    std::vector<const char*> table_;
    Format format_ = nullptr;
};

// Text of a value outside a value table.
constexpr const char* kUndefinedText = "Undefined";

// The on/off table shared by every page: 0 "Disable", 1 "Enable".
const ValueText& SwitchText();

// Items of a switch combo box, in value order.
using device_settings::SwitchItems;

// A value in decimal, as "%d" writes it.
std::string DecimalText(std::int32_t value);

// Millivolts as volts with one decimal, as "%2.1f V" writes them.
using device_settings::VoltageText;

}  // namespace qhn::device_utility
