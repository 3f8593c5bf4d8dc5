// The pieces both update tools share: safe display of image texts, the progress line, the
// arguments, fingerprints and the service record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "printable_text.h"
#include "terminal_progress.h"

namespace qhn::cli {
namespace {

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
    for (const auto& c : cases) EXPECT_EQ(printableText(c.text), c.shown) << c.shown;
}

// Everything a TerminalProgress writes for a sequence of steps.
template <typename Steps>
std::string progressOutput(bool interactive, Steps steps) {
    char* buffer = nullptr;
    size_t size = 0;
    std::FILE* out = open_memstream(&buffer, &size);
    {
        TerminalProgress progress(out, interactive);
        steps(progress);
        progress.finishLine();
    }
    std::fclose(out);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}

TEST(CliTerminalProgress, ShowsTheTransferSpeedBesideTheBar) {
    const std::string text = progressOutput(false, [](TerminalProgress& progress) {
        progress.show({"Erase flash", 100});
        progress.show({"Update", 50, 11.5 * 1024});
    });
    EXPECT_EQ(text,
              "Erase flash [########################################] 100%\n"
              "Update      [####################....................]  50%    11.5 KiB/s\n");
}

TEST(CliTerminalProgress, WritesOneLinePerTenPercentOffATerminalAndRedrawsOnOne) {
    const auto steps = [](TerminalProgress& progress) {
        for (int percent : {1, 5, 9, 10, 19, 20}) progress.show({"Check", percent, 2048});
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
