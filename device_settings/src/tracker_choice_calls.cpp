#include "device_settings/tracker_choice_calls.h"

#include <string>

#include "device_control/qhn5876.h"
#include "device_settings/sms_content.h"
#include "device_settings/value_tables.h"
#include "library_call.h"

// The getter and the setter of one value over the library functions Getter and Setter.
#define QHN_VALUE_CALLS(Getter, Setter)                                \
    QHN_LIBRARY_CALL(ValueGet, Getter, (std::int32_t * value), value), \
        QHN_LIBRARY_CALL(ValueSet, Setter, (std::int32_t value), value)

namespace qhn::device_settings {

namespace {

// Choices whose values are the items' positions.
std::vector<Choice> PositionChoices(const std::vector<std::string>& items) {
    std::vector<Choice> choices;
    for (std::size_t i = 0; i < items.size(); ++i) {
        choices.push_back({items[i].c_str(), static_cast<std::int32_t>(i)});
    }
    return choices;
}

}  // namespace

const ChoiceCalls& TrackerSwitch() {
    static const ChoiceCalls calls{QHN_VALUE_CALLS(GetTrackerStatus, SetTrackerControl),
                                   PositionChoices(SwitchItems())};
    return calls;
}

const ChoiceCalls& TrackerMode() {
    static const ChoiceCalls calls{QHN_VALUE_CALLS(GetTrackerMode, SetTrackerMode),
                                   {{"Event", 0}, {"Continuous + Event", 1}}};
    return calls;
}

const ChoiceCalls& TrackerActivationTime() {
    static const ChoiceCalls calls{QHN_VALUE_CALLS(GetTrackerDelayTime, SetTrackerDelayTime),
                                   {{"1 min", 60},
                                    {"2 min", 120},
                                    {"3 min", 180},
                                    {"5 min", 300},
                                    {"7 min", 420},
                                    {"10 min", 600}}};
    return calls;
}

const ChoiceCalls& TrackerSendPeriod() {
    static const ChoiceCalls calls{QHN_VALUE_CALLS(GetTrackerResponseTime, SetTrackerResponseTime),
                                   {{"1 min", 60},
                                    {"10 min", 600},
                                    {"60 min", 3600},
                                    {"180 min", 10800},
                                    {"360 min", 21600},
                                    {"720 min", 43200}}};
    return calls;
}

// 16 times the g figure, capped at 255 for 16 g.
const ChoiceCalls& TrackerAccelerationForce() {
    static const ChoiceCalls calls{QHN_VALUE_CALLS(GetTrackerThreshtap, SetTrackerThreshtap),
                                   {{"4 g", 64}, {"8 g", 128}, {"12 g", 192}, {"16 g", 255}}};
    return calls;
}

// 256 times the sine of the angle.
const ChoiceCalls& TrackerTiltAngle() {
    static const ChoiceCalls calls{
        QHN_VALUE_CALLS(GetTrackerAngle, SetTrackerAngle),
        {{"30\u00B0", 128}, {"40\u00B0", 165}, {"50\u00B0", 196}, {"60\u00B0", 222}}};
    return calls;
}

const ChoiceCalls& SmsSwitch() {
    static const ChoiceCalls calls{QHN_VALUE_CALLS(GetSMSStatus, SetSMSControl),
                                   PositionChoices(SwitchItems())};
    return calls;
}

const ChoiceCalls& SmsCodingType() {
    static const ChoiceCalls calls{
        QHN_VALUE_CALLS(GetSMSCodingType, SetSMSCodingType),
        {{"ASCII", kSmsCoding8Bit, "ASCII Code"}, {"Unicode", kSmsCodingUtf16}}};
    return calls;
}

}  // namespace qhn::device_settings
