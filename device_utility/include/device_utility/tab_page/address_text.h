#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace qhn::device_utility {

// The four fields of an IPv4 address, as an IP address control holds them.
using AddressFields = std::array<std::uint8_t, 4>;

// An address text read as "%d.%d.%d.%d" reads four numbers: blanks and a sign allowed before
// each, and the fields after one that does not parse stay 0. Each keeps its low 8 bits, also a
// number too large for an int (so "1.2.3.9999999999" gives 1.2.3.255 and " 300.-1.x.4" gives
// 44.255.0.0).
AddressFields AddressFieldsOf(const std::string& text);

// The fields as "%d.%d.%d.%d" writes them.
std::string AddressText(const AddressFields& fields);

}  // namespace qhn::device_utility
