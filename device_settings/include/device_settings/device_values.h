#pragma once

#include <array>
#include <cstdint>

namespace qhn::device_settings {

// Out-values of a getter, or arguments of a setter, in the library's order.
using Values = std::array<std::int32_t, 8>;

// Status a library call returns on success.
constexpr std::int32_t kSuccess = 1;

// A library getter or setter of a group of values that one call reads or writes together.
using GroupGet = std::int32_t (*)(Values& out);
using GroupSet = std::int32_t (*)(const Values& arguments);

}  // namespace qhn::device_settings
