// G-sensor registers, iButton and RFID key tables.

#include "device_calls.h"
#include "device_control/qhn5876.h"
#include "gsensor.h"

namespace sim = qhn::device_sim;
using sim::getIntegers;
using sim::setIntegers;

int32_t GetGsensorData(int32_t firstRegister, uint8_t* buffer, int32_t count) {
    sim::CallArguments arguments;
    // The buffer holds nothing to record yet, so only whether it was given goes into the
    // arguments, along with the requested range.
    arguments.number(firstRegister).out(buffer != nullptr).number(count);
    return sim::Simulator::instance().call(
        "GetGsensorData", arguments, sim::Needs::Connection, [&](sim::DeviceState& state) {
            return sim::readGsensorRegisters(state, firstRegister, count, buffer);
        });
}

int32_t SetGsensorData(int32_t firstRegister, const uint8_t* data, int32_t count) {
    sim::CallArguments arguments;
    arguments.number(firstRegister);
    // The bytes are read here, ahead of the checks in writeGsensorRegisters, so the null and range
    // tests must come first. The range test also keeps a count such as -1 from turning into a huge
    // size_t. A range over reserved registers, such as 1 to 5, still passes here and is refused
    // later by the write.
    if (data != nullptr && sim::gsensorRangeValid(firstRegister, count)) {
        arguments.bytes(data, static_cast<size_t>(count));
    } else {
        arguments.out(data != nullptr);
    }
    arguments.number(count);
    return sim::Simulator::instance().call(
        "SetGsensorData", arguments, sim::Needs::Connection, [&](sim::DeviceState& state) {
            return sim::writeGsensorRegisters(state, firstRegister, count, data);
        });
}

int32_t GetiButtonStatus(int32_t* state) {
    return getIntegers("GetiButtonStatus", "iButtonStatus", {state});
}

int32_t SetiButtonControl(int32_t state) {
    // Writes the same iButtonStatus value that GetiButtonStatus reads.
    return setIntegers("SetiButtonControl", {{"iButtonStatus", state}});
}

int32_t GetiButtonKey(int32_t firstSlot, uint8_t* buffer, int32_t count) {
    return sim::getRecords("GetiButtonKey", sim::kIButtonTable, firstSlot, buffer, count);
}

int32_t SetiButtonKey(int32_t firstSlot, const uint8_t* records, int32_t count) {
    // Has to name the same table as GetiButtonKey, or records set here would not be read back
    // there.
    return sim::setRecords("SetiButtonKey", sim::kIButtonTable, firstSlot, records, count);
}

int32_t GetRFIDStatus(int32_t* state) {
    return getIntegers("GetRFIDStatus", "RFIDStatus", {state});
}

int32_t SetRFIDControl(int32_t state) {
    return setIntegers("SetRFIDControl", {{"RFIDStatus", state}});
}

int32_t GetRFIDKey(int32_t firstSlot, char* buffer, int32_t count) {
    return sim::getRecords("GetRFIDKey", sim::kRfidTable, firstSlot, buffer, count);
}

int32_t SetRFIDKey(int32_t firstSlot, const char* cardNumbers, int32_t count) {
    return sim::setRecords("SetRFIDKey", sim::kRfidTable, firstSlot, cardNumbers, count);
}
