#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace qhn::device_utility {

// One row of the accelerometer's register list. The reserved row stands for registers 1 to 28,
// which are never read and have no selector item.
struct RegisterRow {
    const char* number;        // "Num" column
    const char* selectorItem;  // nullptr for the reserved row
    const char* name;
    const char* type;
    const char* description;
};

constexpr std::size_t kRegisterRowCount = 31;
constexpr int kReservedRow = 1;

const std::array<RegisterRow, kRegisterRowCount>& RegisterRows();

// The register selector's items, in selector order.
std::vector<std::string> RegisterSelectorItems();

// Register a selector item addresses: item 0 register 0, item i register i + 28. No register
// for an index outside the items (nothing selected, or typed text).
std::optional<int> RegisterOfSelectorItem(int index);

}  // namespace qhn::device_utility
