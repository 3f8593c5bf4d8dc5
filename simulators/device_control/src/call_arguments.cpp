/*
 * Each method appends one argument to text_ and returns the object, so a call's argument list is
 * built by chaining them in parameter order. separate() puts the comma in front of an argument
 * when text_ already holds something, so the result has no leading or trailing comma. Characters
 * go through appendEscaped, which keeps quotes and unprintable units from breaking the quoted
 * form.
 */
#include "call_arguments.h"

#include <cstdio>

namespace qhn::device_sim {
namespace {

std::string hexByte(unsigned value) {
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02X", value & 0xFFu);
    return digits;
}

void appendEscaped(std::string& out, uint32_t unit) {
    if (unit == '"' || unit == '\\') {
        out += '\\';
        out += static_cast<char>(unit);
    } else if (unit >= 0x20 && unit < 0x7F) {
        out += static_cast<char>(unit);
    } else if (unit <= 0xFF) {
        out += "\\x" + hexByte(unit);
    } else {
        out += "\\u" + hexByte(unit >> 8) + hexByte(unit);
    }
}

}  // namespace

void CallArguments::separate() {
    if (!text_.empty()) text_ += ',';
}

CallArguments& CallArguments::number(int64_t value) {
    separate();
    text_ += std::to_string(value);
    return *this;
}

CallArguments& CallArguments::out(bool present) {
    separate();
    text_ += present ? "&" : "NULL";
    return *this;
}

CallArguments& CallArguments::text(const char* text, size_t limit) {
    separate();
    if (text == nullptr) {
        text_ += "NULL";
        return *this;
    }
    text_ += '"';
    for (size_t i = 0; i < limit && text[i] != '\0'; ++i) {
        appendEscaped(text_, static_cast<unsigned char>(text[i]));
    }
    text_ += '"';
    return *this;
}

CallArguments& CallArguments::text16(const char16_t* text, size_t limit) {
    separate();
    if (text == nullptr) {
        text_ += "NULL";
        return *this;
    }
    text_ += '"';
    for (size_t i = 0; i < limit && text[i] != u'\0'; ++i) appendEscaped(text_, text[i]);
    text_ += '"';
    return *this;
}

CallArguments& CallArguments::textRecords(const char* records, size_t stride, size_t count) {
    if (records == nullptr || count == 1) return text(records, stride);
    separate();
    text_ += '[';
    for (size_t i = 0; i < count; ++i) {
        std::string record;
        // text() would put a comma before each record, so text_ is swapped out and the record is
        // built in an empty string; the second swap restores the list. Records a and b give ["a"
        // "b"], and a count of 0 gives [].
        record.swap(text_);
        text(records + i * stride, stride);
        record.swap(text_);
        if (i > 0) text_ += ' ';
        text_ += record;
    }
    text_ += ']';
    return *this;
}

CallArguments& CallArguments::bytes(const uint8_t* data, size_t count) {
    separate();
    if (data == nullptr) {
        text_ += "NULL";
        return *this;
    }
    text_ += '[';
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) text_ += ' ';
        text_ += hexByte(data[i]);
    }
    text_ += ']';
    return *this;
}

}  // namespace qhn::device_sim
