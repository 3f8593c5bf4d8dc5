#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace qhn::mcu_sim {

// A request frame that passed the frame checks.
struct ReceivedFrame {
    uint8_t target = 0;
    uint8_t frameClass = 0;
    uint8_t command = 0;
    std::vector<uint8_t> payload;
    size_t wireBytes = 0;                           // start to end byte inclusive
    std::chrono::steady_clock::time_point started;  // when its start byte arrived
};

// Finds frames in the byte stream from the line: collects between start and end byte (a new
// start byte begins the frame again), then unescapes, checks and splits the body with the
// shared codec. Frames that fail a check, or grow beyond the codec's body limit, are dropped.
class FrameCollector {
  public:
    std::optional<ReceivedFrame> push(uint8_t byte, std::chrono::steady_clock::time_point now);

  private:
    bool collecting_ = false;
    bool overflowed_ = false;
    std::vector<uint8_t> collected_;
    std::chrono::steady_clock::time_point started_;
};

}  // namespace qhn::mcu_sim
