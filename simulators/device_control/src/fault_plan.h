#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace qhn::device_sim {

// Planned failures and latencies per exported function; the function name "" stands for
// every function.
class FaultPlan {
  public:
    static constexpr const char* kEveryFunction = "";

    void failNext(const std::string& function, int32_t count);
    // The next `passing` calls of function go through, then `count` calls fail.
    void failAfter(const std::string& function, int32_t passing, int32_t count);
    void failAlways(const std::string& function, bool fail);
    void setLatency(const std::string& function, int32_t ms);

    // True when this call of function is to fail; uses up one planned failure.
    bool takeFailure(const std::string& function);
    // Delay of a call of function: its own latency, else the one for every function.
    int32_t latencyMs(const std::string& function) const;

  private:
    struct Entry {
        int32_t failNext = 0;
        int32_t passBeforeFailing = 0;  // calls that go through before failNext counts down
        bool failAlways = false;
        int32_t latencyMs = -1;  // -1: not set for this entry
    };
    std::map<std::string, Entry> entries_;
};

}  // namespace qhn::device_sim
