#pragma once

#include <cstddef>
#include <cstdint>

namespace qhn::can_sim {

// Splits `length` bytes into `steps` consecutive parts and counts the parts done.
class StepProgress {
  public:
    StepProgress() = default;
    StepProgress(size_t length, size_t steps) : length_(length), steps_(steps) {}

    bool finished() const { return done_ == steps_; }
    int32_t percent() const { return steps_ == 0 ? 0 : static_cast<int32_t>(done_ * 100 / steps_); }
    // Byte range of the next part: [begin, end).
    size_t nextBegin() const { return boundary(done_); }
    size_t nextEnd() const { return boundary(done_ + 1); }
    void advance() { ++done_; }

  private:
    size_t boundary(size_t part) const {
        return static_cast<size_t>(static_cast<uint64_t>(length_) * part / steps_);
    }

    size_t length_ = 0;
    size_t steps_ = 0;
    size_t done_ = 0;
};

}  // namespace qhn::can_sim
