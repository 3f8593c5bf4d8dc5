// The reason lines of qhn-mcu-update's failures.
#include "failure_reasons.h"

#include <gtest/gtest.h>

#include "mcu_update/mcu_update.h"

namespace qhn::cli {
namespace {

// The expected lines cover three shapes: a step with a known cause, a step with only its number,
// and the reboot, whose line is a sentence of its own without "failed". All of them end with the
// raw status in brackets.
TEST(CliFailureReasons, NameTheFailedStepAndItsCause) {
    const struct {
        Call call;
        int32_t status;
        const char* line;
    } cases[] = {
        {Call::kConnect, MCU_UPDATE_CONNECT_PORT_UNAVAILABLE,
         "connecting to the MCU failed: the serial port is missing or could not be opened or "
         "configured (status -1)"},
        {Call::kConnect, MCU_UPDATE_CONNECT_PORT_BUSY,
         "connecting to the MCU failed: the serial port is in use by another program; close it "
         "and try again (status -6)"},
        {Call::kLoad, MCU_UPDATE_LOAD_CANNOT_OPEN,
         "loading the image failed: the image file could not be opened (status 0)"},
        {Call::kWriteBlock, MCU_UPDATE_DO_UPDATE_NO_REPLY,
         "writing the image failed: the MCU did not answer a block in time (status -24)"},
        {Call::kCheckBlock, MCU_UPDATE_DO_CHECK_DIFFERS,
         "checking the image failed: a block read back differs from the image (status -23)"},
        // A status without a text of its own keeps the step and the number.
        {Call::kStart, -99, "starting the update failed (status -99)"},
        {Call::kReboot, MCU_UPDATE_REBOOT_NOT_ACKNOWLEDGED,
         "the MCU did not accept the reboot command (status 0)"},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports all the rows that differ.
    // The whole line is compared, including the status number.
    for (const auto& c : cases) EXPECT_EQ(failureReason(c.call, c.status), c.line);
}

}  // namespace
}  // namespace qhn::cli
