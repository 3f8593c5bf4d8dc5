#include "live_inputs.h"

#include <algorithm>

namespace qhn::device_sim {
namespace {

// A value that wanders by up to `step` per tick, pulled back towards `centre`, kept in a band.
struct Walk {
    const char* key;
    int32_t min;
    int32_t max;
    int32_t centre;
    int32_t step;
};

const Walk kWalks[] = {
    {"SupplyVoltage", 12000, 13800, 12600, 40}, {"InputFrequency", 0, 3, 0, 1},
    {"Acceleration.0", -24, 24, 0, 4},          {"Acceleration.1", -24, 24, 0, 4},
    {"Acceleration.2", 232, 280, 256, 4},
};

// A two-state input that flips with a chance of one in `oneIn` per tick.
struct Toggle {
    const char* key;
    int32_t oneIn;
};

const Toggle kToggles[] = {
    {"IgnitionStatus", 3000},
    {"GPIStatus.0", 150},
    {"GPIStatus.1", 400},
};

}  // namespace

void LiveInputs::advance(DeviceState& state, int32_t steps) {
    for (int32_t i = 0; i < steps; ++i) {
        for (const Walk& walk : kWalks) {
            const int32_t value = state.integer(walk.key).value_or(walk.centre);
            std::uniform_int_distribution<int32_t> jitter(-walk.step, walk.step);
            const int32_t pull = (walk.centre > value) - (walk.centre < value);
            const int32_t wandered = std::clamp(value + jitter(random_) + pull, walk.min, walk.max);
            // A value put outside the band (by the control API) only creeps back towards it.
            const bool inBand = value >= walk.min && value <= walk.max;
            state.setInteger(walk.key, inBand ? wandered : value + pull);
        }
        for (const Toggle& toggle : kToggles) {
            if (std::uniform_int_distribution<int32_t>(1, toggle.oneIn)(random_) == 1) {
                state.setInteger(toggle.key, state.integer(toggle.key).value_or(0) == 0 ? 1 : 0);
            }
        }
        batteries_.advance(state, random_);
    }
}

}  // namespace qhn::device_sim
