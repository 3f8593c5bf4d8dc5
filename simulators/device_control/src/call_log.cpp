#include "call_log.h"

namespace qhn::device_sim {
namespace {

// A utility left running for days must not grow the log without end: past this size the
// older half of the lines goes.
constexpr size_t kMaxLogBytes = 4 << 20;

}  // namespace

void CallLog::record(const std::string& function, const std::string& arguments) {
    text_ += function + "(" + arguments + ")\n";
    if (text_.size() > kMaxLogBytes) {
        text_.erase(0, text_.find('\n', text_.size() / 2) + 1);
    }
    ++counts_[function];
    ++total_;
}

void CallLog::clear() {
    text_.clear();
    counts_.clear();
    total_ = 0;
}

int32_t CallLog::count(const std::string& function) const {
    const auto found = counts_.find(function);
    return found == counts_.end() ? 0 : found->second;
}

}  // namespace qhn::device_sim
