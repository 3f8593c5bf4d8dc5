/*
 * Turns the device's alarm codes into display texts; one table of masks drives both the system
 * alarm's texts and its leftover bits, so the two stay in step.
 */
#include "device_settings/event_texts.h"

namespace qhn::device_settings {

namespace {

struct AlarmBit {
    std::uint8_t mask;
    const char* text;
};

constexpr AlarmBit kAlarmBits[] = {
    {0x01, "Over voltage"},
    {0x02, "Lower voltage"},
    {0x04, "Over temperature"},
    {0x08, "Lower temperature"},
};

}  // namespace

std::vector<std::string> SystemAlarmTexts(std::uint8_t alarms) {
    std::vector<std::string> texts;
    for (const AlarmBit& bit : kAlarmBits) {
        if ((alarms & bit.mask) != 0) texts.emplace_back(bit.text);
    }
    return texts;
}

std::uint8_t UnknownSystemAlarmBits(std::uint8_t alarms) {
    // Clears every mask in the table: 0x15 loses 0x01 and 0x04 and leaves 0x10. The cast narrows
    // the int that & yields.
    for (const AlarmBit& bit : kAlarmBits) alarms = static_cast<std::uint8_t>(alarms & ~bit.mask);
    return alarms;
}

const char* BatteryAlarmText(std::uint8_t code) {
    switch (code) {
        case 1:
            return "Low battery";
        case 2:
            return "Over Temperature";
        case 3:
            return "Low battery & Over Temperature";
        default:
            return nullptr;
    }
}

}  // namespace qhn::device_settings
