#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "can_update/can_update_sim_control.h"

namespace qhn::can_sim {

// Texts of arguments for the call log; a pointer shows what it holds after the call.
std::string describeValue(int64_t value);
std::string describeOut(const int32_t* value);
std::string describeText(const char* text);
std::string describeOutText(const char* buffer, uint32_t size);

// Lines like `CAN_Update_Connect(3, 6) -> 1`, in call order. Only the most recent `capacity`
// lines are kept, so a long-running program does not grow without limit; older ones are
// dropped and counted.
class CallLog {
  public:
    static constexpr size_t kDefaultCapacity = CAN_SIM_CALL_LOG_CAPACITY;

    explicit CallLog(size_t capacity = kDefaultCapacity) : capacity_(capacity) {}

    void record(CanSimFunction function, const std::string& arguments, int32_t result);
    const std::deque<std::string>& lines() const { return lines_; }
    uint64_t dropped() const { return dropped_; }
    void clear();

  private:
    size_t capacity_;
    std::deque<std::string> lines_;
    uint64_t dropped_ = 0;
};

}  // namespace qhn::can_sim
