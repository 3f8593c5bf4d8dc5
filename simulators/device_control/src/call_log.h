#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace qhn::device_sim {

// Every exported call in order, as "Name(arg,arg,...)" lines, with a count per function.
class CallLog {
  public:
    void record(const std::string& function, const std::string& arguments);
    void clear();

    const std::string& text() const { return text_; }
    int32_t count(const std::string& function) const;
    int32_t total() const { return total_; }

  private:
    std::string text_;
    std::map<std::string, int32_t> counts_;
    int32_t total_ = 0;
};

}  // namespace qhn::device_sim
