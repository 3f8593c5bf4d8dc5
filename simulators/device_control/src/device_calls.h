#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "call_arguments.h"
#include "simulator.h"

// The patterns every exported getter and setter follows, so each export is one line.
namespace qhn::device_sim {

// Reads the integer state `key` (or "key.0", "key.1", ... for several outs) into outs.
int32_t getIntegers(const char* function, const char* key, std::initializer_list<int32_t*> outs,
                    Needs needs = Needs::Connection);
// Writes integer states, all or nothing, each within its field's range.
int32_t setIntegers(const char* function,
                    std::initializer_list<std::pair<const char*, int32_t>> values);

// Copies the text state `key` into buffer, cut to capacity and NUL-terminated.
int32_t getText(const char* function, const CallArguments& arguments, const std::string& key,
                char* buffer, int32_t capacity, Needs needs = Needs::Connection);
// Stores `length` bytes of text (up to a NUL) as the text state `key`.
int32_t setText(const char* function, const CallArguments& arguments, const std::string& key,
                const char* text, int32_t length);

// Fixed-size records of a table of slots: texts padded with NULs, or 8-byte key records.
struct RecordTable {
    const char* key;
    int32_t slots;
    int32_t recordBytes;
    bool binary;  // stored as hex text, passed as bytes
};

extern const RecordTable kIButtonTable;
extern const RecordTable kRfidTable;
extern const RecordTable kPhoneTable;

int32_t getRecords(const char* function, const RecordTable& table, int32_t first, void* buffer,
                   int32_t count);
int32_t setRecords(const char* function, const RecordTable& table, int32_t first,
                   const void* records, int32_t count);

}  // namespace qhn::device_sim
