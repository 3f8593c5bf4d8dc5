#pragma once

#include <cstdint>
#include <string>

namespace qhn::device_sim {

// Builds the argument list of a call-log line: integers in decimal, texts in double quotes
// (with \", \\ and \xNN escapes), byte buffers as hex pairs in brackets, out-pointers as "&",
// null pointers as "NULL".
class CallArguments {
  public:
    CallArguments& number(int64_t value);
    CallArguments& out(bool present);
    // Reads at most `limit` bytes of text, stopping at a NUL.
    CallArguments& text(const char* text, size_t limit);
    CallArguments& text16(const char16_t* text, size_t limit);
    // One text record as text(); several as ["a" "b" ...].
    CallArguments& textRecords(const char* records, size_t stride, size_t count);
    CallArguments& bytes(const uint8_t* data, size_t count);

    const std::string& str() const { return text_; }

  private:
    void separate();
    std::string text_;
};

}  // namespace qhn::device_sim
