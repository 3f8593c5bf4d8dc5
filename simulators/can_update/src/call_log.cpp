#include "call_log.h"

#include <cstring>

#include "function_names.h"

namespace qhn::can_sim {

std::string describeValue(int64_t value) { return std::to_string(value); }

std::string describeOut(const int32_t* value) {
    return value == nullptr ? "NULL" : "&" + std::to_string(*value);
}

std::string describeText(const char* text) {
    return text == nullptr ? "NULL" : "\"" + std::string(text) + "\"";
}

std::string describeOutText(const char* buffer, uint32_t size) {
    if (buffer == nullptr) {
        return "NULL";
    }
    // strnlen stops at size, so a text that fills the buffer without a terminating zero is not
    // read past its end.
    return "&\"" + std::string(buffer, strnlen(buffer, size)) + "\"";
}

void CallLog::record(CanSimFunction function, const std::string& arguments, int32_t result) {
    // Without this case an empty queue would count as full below, and pop_front would run on an
    // empty deque.
    if (capacity_ == 0) {
        ++dropped_;
        return;
    }
    if (lines_.size() == capacity_) {
        lines_.pop_front();
        ++dropped_;
    }
    lines_.push_back(std::string(kFunctionNames[function]) + "(" + arguments + ") -> " +
                     std::to_string(result));
}

void CallLog::clear() {
    lines_.clear();
    dropped_ = 0;
}

}  // namespace qhn::can_sim
