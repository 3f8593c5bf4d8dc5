#pragma once

#include <cstddef>

namespace qhn::device_settings {

// The access keys the device holds: iButton keys in records of 8 bytes (family, six serial bytes,
// CRC), and RFID card numbers as texts in records of 13 bytes, each up to its NUL or the end.
constexpr int kIButtonSlots = 50;
constexpr std::size_t kIButtonRecordBytes = 8;
constexpr int kRfidSlots = 10;
constexpr std::size_t kRfidRecordBytes = 13;

}  // namespace qhn::device_settings
