// The library loaded and unloaded at run time, as a program may do: unloading must return (on
// Windows it runs under the loader lock, where waiting for a thread of the library would hang)
// and a second load must start afresh.

#include <gtest/gtest.h>

#include <cstdint>

#include "device_control/qhn5876.h"
#include "shared_library.h"

namespace {

TEST(UnloadTest, LoadsConnectsDisconnectsAndUnloadsTwice) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        qhn::sim_test::SharedLibrary library(QHN5876_PATH);
        ASSERT_TRUE(library.loaded()) << library.error();
        const auto connect = library.function<decltype(&Connect)>("Connect");
        const auto setRtc = library.function<decltype(&SetRTCTimer)>("SetRTCTimer");
        const auto disconnect = library.function<decltype(&Disconnect)>("Disconnect");
        ASSERT_NE(connect, nullptr);
        ASSERT_NE(setRtc, nullptr);
        ASSERT_NE(disconnect, nullptr);
        EXPECT_EQ(connect(), 1);
        EXPECT_EQ(setRtc(12, 0, 0), 1);
        EXPECT_EQ(disconnect(), 1);
        EXPECT_TRUE(library.close());
    }
}

}  // namespace
