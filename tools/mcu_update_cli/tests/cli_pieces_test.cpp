// The command-line tool's pieces on their own: reason lines, safe display of image texts and
// the progress line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "failure_reasons.h"
#include "mcu_update/mcu_update.h"
#include "printable_text.h"
#include "terminal_progress.h"

namespace qhn::cli {
namespace {

// Each row pairs a call and a status with the full expected line. The status means something only
// together with its call: 0 from the load says the file could not be opened, while 0 from the
// reboot says the command was not accepted. The comparison is exact, so a change of wording or
// punctuation in a reason has to be made here too.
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
    for (const auto& c : cases) EXPECT_EQ(failureReason(c.call, c.status), c.line);
}

// Bytes are escaped one at a time, so the two-byte UTF-8 sequence c3 a9 comes out as two escapes
// rather than as a letter. A backslash already in the text is doubled; otherwise the literal
// characters \x41 would look the same as an escaped byte.
TEST(CliPrintableText, ShowsControlAndHighBytesAsHexEscapes) {
    const struct {
        std::string text;
        const char* shown;
    } cases[] = {
        {"QH695103", "QH695103"},
        {"QH69\x1b[2J", "QH69\\x1b[2J"},
        {"QH\r\n\t\x7f", "QH\\x0d\\x0a\\x09\\x7f"},
        {"Q\xc3\xa9", "Q\\xc3\\xa9"},
        {"a\\x41", "a\\\\x41"},
        {"", ""},
    };
    // The expected text is streamed into the message to tell which row failed.
    for (const auto& c : cases) EXPECT_EQ(printableText(c.text), c.shown) << c.shown;
}

// Everything a TerminalProgress writes for a sequence of steps.
template <typename Steps>
std::string progressOutput(bool interactive, Steps steps) {
    char* buffer = nullptr;
    size_t size = 0;
    // The memory stream allocates and grows the buffer itself; buffer and size are only reliable
    // after a flush or close, and the caller has to free the buffer.
    std::FILE* out = open_memstream(&buffer, &size);
    {
        // The inner scope destroys the progress object before the stream it writes to is closed.
        TerminalProgress progress(out, interactive);
        steps(progress);
        progress.finishLine();
    }
    // Closing must come before the string is built, as it brings buffer and size up to date.
    std::fclose(out);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}

// The bar has 40 cells, so 50 percent fills 20 of them. 11.5 * 1024 bytes per second is shown as
// 11.5 KiB/s, and a step given without a speed shows none.
TEST(CliTerminalProgress, ShowsTheTransferSpeedBesideTheBar) {
    const std::string text = progressOutput(false, [](TerminalProgress& progress) {
        progress.show({Stage::kErase, 100});
        progress.show({Stage::kWrite, 50, 11.5 * 1024});
    });
    EXPECT_EQ(text,
              "Erase flash [########################################] 100%\n"
              "Update      [####################....................]  50%    11.5 KiB/s\n");
}

TEST(CliTerminalProgress, WritesOneLinePerTenPercentOffATerminalAndRedrawsOnOne) {
    const auto steps = [](TerminalProgress& progress) {
        // The values fall into three groups of ten: 1, 5 and 9, then 10 and 19, then 20. A log
        // gets a line for the first of each group, a terminal a redraw for all six.
        for (int percent : {1, 5, 9, 10, 19, 20}) progress.show({Stage::kCheck, percent, 2048});
    };
    const std::string logged = progressOutput(false, steps);
    const std::string drawn = progressOutput(true, steps);

    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 3);  // 1, 10 and 20 percent
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), '\r'), 6);
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), '\n'), 1);  // ended once at the end
    EXPECT_NE(drawn.find(" 20%     2.0 KiB/s\n"), std::string::npos);
}

}  // namespace
}  // namespace qhn::cli
