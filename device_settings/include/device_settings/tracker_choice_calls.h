#pragma once

#include <cstdint>
#include <vector>

#include "device_settings/device_values.h"

namespace qhn::device_settings {

// A value chosen from a table whose values need not be the items' positions: the item's text,
// the device value it stands for, and the text a status shows for that value when it is not the
// item's own.
struct Choice {
    const char* item;
    std::int32_t value;
    const char* status = nullptr;

    const char* StatusText() const { return status != nullptr ? status : item; }
};

// A single value of the Tracker page chosen from a table, with its library getter and setter.
struct ChoiceCalls {
    ValueGet get;
    ValueSet set;
    std::vector<Choice> choices;
};

const ChoiceCalls& TrackerSwitch();
const ChoiceCalls& TrackerMode();
const ChoiceCalls& TrackerActivationTime();
const ChoiceCalls& TrackerSendPeriod();
const ChoiceCalls& TrackerAccelerationForce();
const ChoiceCalls& TrackerTiltAngle();
const ChoiceCalls& SmsSwitch();
const ChoiceCalls& SmsCodingType();

}  // namespace qhn::device_settings
