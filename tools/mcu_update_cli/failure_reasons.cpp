#include "failure_reasons.h"

namespace qhn::cli {

namespace {

struct Reason {
    Call call;
    int32_t status;
    const char* text;
};

// What each status of each call means; a status missing here gets the call's general text.
constexpr Reason kReasons[] = {
    {Call::kConnect, -1, "the serial port could not be opened or configured"},
    {Call::kConnect, -5, "the receiver thread could not be started"},
    {Call::kLoad, 0, "the image file could not be opened"},
    {Call::kLoad, -1, "the image file is empty"},
    {Call::kLoad, -2, "the image file could not be read from its start"},
    {Call::kLoad, -3, "not enough memory to hold the image"},
    {Call::kLoad, -4, "the image file is 4 GiB or larger"},
    {Call::kEraseFlash, -1, "the MCU did not answer the update-mode query"},
    {Call::kEraseFlash, -21, "the MCU did not switch to update mode"},
    {Call::kEraseFlash, -22, "the flash erase failed"},
    {Call::kEraseFlash, -23, "the MCU refused the guard word"},
    {Call::kEraseFlash, -24, "the MCU does not report update mode"},
    {Call::kStart, -1, "the image has no application area beyond offset 0x10000"},
    {Call::kWriteBlock, -21, "no image loaded"},
    {Call::kWriteBlock, -23, "the MCU did not accept a block"},
    {Call::kCheckStart, -1, "the image has no application area beyond offset 0x10000"},
    {Call::kCheckBlock, -23, "a block read back differs from the image"},
    {Call::kCheckBlock, -25, "a block could not be read back"},
    {Call::kFinish, -1, "the MCU refused the finish command"},
    {Call::kFinish, -2, "the finish status query failed"},
    {Call::kFinish, -3, "the version block could not be written"},
};

const char* callText(Call call) {
    switch (call) {
        case Call::kConnect:
            return "connecting to the MCU failed";
        case Call::kLoad:
            return "loading the image failed";
        case Call::kEraseFlash:
            return "entering update mode and erasing the flash failed";
        case Call::kStart:
            return "starting the update failed";
        case Call::kWriteBlock:
            return "writing the image failed";
        case Call::kCheckStart:
            return "starting the check failed";
        case Call::kCheckBlock:
            return "checking the image failed";
        case Call::kFinish:
            return "finishing the update failed";
        case Call::kReboot:
            return "the MCU did not accept the reboot command";
    }
    return "the update failed";
}

}  // namespace

std::string failureReason(Call call, int32_t status) {
    std::string line = callText(call);
    for (const Reason& reason : kReasons) {
        if (reason.call == call && reason.status == status) {
            line += ": ";
            line += reason.text;
            break;
        }
    }
    return line + " (status " + std::to_string(status) + ")";
}

}  // namespace qhn::cli
