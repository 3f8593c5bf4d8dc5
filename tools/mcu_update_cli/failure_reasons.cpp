/*
 * Turns a failed library call and its status into one line for the user. failureReason starts with
 * the general text callText gives for the call, appends the specific text when kReasons has a row
 * for that call and status, and ends with the status number. A pair without a row therefore still
 * gives a usable line. Nothing here keeps state, so the calls may come in any order.
 */
#include "failure_reasons.h"

#include "mcu_update/mcu_update.h"

namespace qhn::cli {

namespace {

// Call and status form the key together, because the same number can mean different things: the
// tests see -23 both for a refused block and for a block that differs on read-back.
struct Reason {
    Call call;
    int32_t status;
    const char* text;
};

// What each status of each call means; a status missing here gets the call's general text.
constexpr Reason kReasons[] = {
    {Call::kConnect, MCU_UPDATE_CONNECT_PORT_UNAVAILABLE,
     "the serial port is missing or could not be opened or configured"},
    {Call::kConnect, MCU_UPDATE_CONNECT_PORT_BUSY,
     "the serial port is in use by another program; close it and try again"},
    {Call::kConnect, MCU_UPDATE_CONNECT_RECEIVER_NOT_STARTED,
     "the receiver thread could not be started"},
    {Call::kLoad, MCU_UPDATE_LOAD_CANNOT_OPEN, "the image file could not be opened"},
    {Call::kLoad, MCU_UPDATE_LOAD_EMPTY_FILE, "the image file is empty"},
    {Call::kLoad, MCU_UPDATE_LOAD_REWIND_FAILED, "the image file could not be read from its start"},
    {Call::kLoad, MCU_UPDATE_LOAD_NO_MEMORY, "not enough memory to hold the image"},
    {Call::kLoad, MCU_UPDATE_LOAD_TOO_LARGE, "the image file is larger than the MCU's flash"},
    {Call::kLoad, MCU_UPDATE_LOAD_NOT_A_FILE, "the image path does not name a regular file"},
    {Call::kLoad, MCU_UPDATE_LOAD_READ_FAILED,
     "the image file could not be read whole (a read failed or would have waited, or the file "
     "holds other than the size it reports)"},
    {Call::kLoad, MCU_UPDATE_LOAD_TOO_SHORT,
     "the image file is too short to hold an application area"},
    {Call::kLoad, MCU_UPDATE_LOAD_PARTIAL_BLOCK,
     "the image's application area is not a whole number of 1024-byte blocks: the file looks "
     "cut short"},
    {Call::kEraseFlash, MCU_UPDATE_ERASE_MODE_QUERY_FAILED,
     "the MCU did not answer the update-mode query"},
    {Call::kEraseFlash, MCU_UPDATE_ERASE_SWITCH_FAILED, "the MCU did not switch to update mode"},
    {Call::kEraseFlash, MCU_UPDATE_ERASE_FAILED, "the flash erase failed"},
    {Call::kEraseFlash, MCU_UPDATE_ERASE_GUARD_WORD_FAILED, "the MCU refused the guard word"},
    {Call::kEraseFlash, MCU_UPDATE_ERASE_NOT_IN_UPDATE_MODE, "the MCU does not report update mode"},
    {Call::kStart, MCU_UPDATE_START_NO_APPLICATION,
     "the image has no application area beyond offset 0x10000"},
    {Call::kWriteBlock, MCU_UPDATE_DO_UPDATE_NO_IMAGE, "no image loaded"},
    {Call::kWriteBlock, MCU_UPDATE_DO_UPDATE_REFUSED, "the MCU did not accept a block"},
    {Call::kWriteBlock, MCU_UPDATE_DO_UPDATE_NO_REPLY, "the MCU did not answer a block in time"},
    {Call::kWriteBlock, MCU_UPDATE_DO_UPDATE_NOT_SENT, "a block could not be sent on the port"},
    {Call::kCheckStart, MCU_UPDATE_CHECK_START_NO_APPLICATION,
     "the image has no application area beyond offset 0x10000"},
    {Call::kCheckBlock, MCU_UPDATE_DO_CHECK_DIFFERS, "a block read back differs from the image"},
    {Call::kCheckBlock, MCU_UPDATE_DO_CHECK_READ_FAILED, "a block could not be read back"},
    {Call::kFinish, MCU_UPDATE_FINISH_COMMAND_FAILED, "the MCU refused the finish command"},
    {Call::kFinish, MCU_UPDATE_FINISH_STATUS_FAILED, "the finish status query failed"},
    {Call::kFinish, MCU_UPDATE_FINISH_VERSION_BLOCK_FAILED,
     "the version block could not be written"},
};

// Each text has to read well alone and before a colon, since failureReason may or may not add a
// reason. The switch has no default label, so compilers that check enum switches can point out an
// unhandled Call.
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
        // kReasons has no row for this call, so its line is this text and the number, as in "the
        // MCU did not accept the reboot command (status 0)".
        case Call::kReboot:
            return "the MCU did not accept the reboot command";
    }
    // Reached when the value is none of the enumerators.
    return "the update failed";
}

}  // namespace

// For kWriteBlock and -23 the result is "writing the image failed: the MCU did not accept a block
// (status -23)".
std::string failureReason(Call call, int32_t status) {
    std::string line = callText(call);
    // The first matching row wins, so a second row for the same call and status would never be
    // shown.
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
