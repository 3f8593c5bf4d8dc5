#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qhn::device_sim {

// What a value is to the device: fixed at manufacture, measured, or a setting that the
// technician changes, saves to flash and gets back after a power cycle.
enum class FieldKind { Identity, Live, Setting };

// An integer value of the device and the range a setter may give it.
struct IntField {
    std::string key;
    int32_t factory;
    FieldKind kind;
    int32_t min;
    int32_t max;
};

// What a text value may hold besides its length limit.
enum class TextRule {
    Printable,  // no control characters
    AnyText,    // anything but NUL
    Ipv4,       // dotted quad, each number 0..255
    Dial,       // digits, '*', '#', an optional leading '+'
    Digits,     // digits only
    Hex16,      // exactly 16 hex digits (an 8-byte key record)
    Utf8Sms,    // valid UTF-8 of at most maxLength UTF-16 code units
};

struct TextField {
    std::string key;
    std::string factory;
    FieldKind kind;
    size_t maxLength;  // in bytes, or in UTF-16 code units for Utf8Sms
    TextRule rule;
};

constexpr int32_t kGsensorRegisterCount = 58;
constexpr int32_t kIButtonSlots = 50;
constexpr int32_t kIButtonRecordBytes = 8;
constexpr int32_t kRfidSlots = 10;
constexpr int32_t kRfidRecordBytes = 13;
constexpr int32_t kPhoneSlots = 10;
constexpr int32_t kPhoneRecordBytes = 20;

// "Key" for a single value, "Key.<index>" for one of several.
std::string indexedKey(const std::string& key, int32_t index);

const std::vector<IntField>& intFields();
const std::vector<TextField>& textFields();

// nullptr when there is no such key.
const IntField* findIntField(const std::string& key);
const TextField* findTextField(const std::string& key);

}  // namespace qhn::device_sim
