#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "can_update_sim_control.h"

namespace qhn::can_sim {

// Texts of arguments for the call log; a pointer shows what it holds after the call.
std::string describeValue(int64_t value);
std::string describeOut(const int32_t* value);
std::string describeText(const char* text);
std::string describeOutText(const char* buffer, uint32_t size);

// Lines like `CAN_Update_Connect(3, 6) -> 1`, in call order.
class CallLog {
  public:
    void record(CanSimFunction function, const std::string& arguments, int32_t result);
    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }

  private:
    std::vector<std::string> lines_;
};

}  // namespace qhn::can_sim
