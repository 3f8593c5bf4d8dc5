#include <gtest/gtest.h>

#include "mcu_update_library.h"

namespace qhn::mcu {
namespace {

// Tests elsewhere shorten these waits; the exported functions run with the real ones.
TEST(LibraryConfig, RealWaitsAndPauses) {
    const LibraryConfig config = realLibraryConfig();
    EXPECT_EQ(config.timeouts.replyMs, 2000u);
    EXPECT_EQ(config.timeouts.eraseMs, 20000u);
    EXPECT_EQ(config.timing.afterEnterUpdateModeMs, 5000u);
    EXPECT_EQ(config.timing.afterEraseMs, 200u);
    EXPECT_EQ(config.link.receiverStartWaitMs, 5000u);
}

}  // namespace
}  // namespace qhn::mcu
