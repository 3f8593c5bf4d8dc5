/*
 * Checks how a COM name becomes a device path: the number drops by one, so COM5 gives /dev/ttyS4,
 * and names without a positive number come back unchanged.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include "serial/serial_port.h"

namespace qhn::serial {
namespace {

TEST(ComName, MapsToDevicePaths) {
    // If the environment of the test run had this variable, it would override the COM5 row.
    unsetenv("QHN_COM5");
    const struct {
        const char* name;
        const char* path;
    } cases[] = {
        {"COM5", "/dev/ttyS4"},
        {"COM1", "/dev/ttyS0"},
        {"COM12", "/dev/ttyS11"},
        {"\\\\.\\COM5", "/dev/COM5"},
        {"/dev/pts/3", "/dev/pts/3"},
        {"COM", "COM"},
        {"COMX", "COMX"},
        {"COM0", "COM0"},
    };
    for (const auto& c : cases) EXPECT_EQ(devicePathForComName(c.name), c.path) << c.name;
}

TEST(ComName, EnvironmentOverridesOnlyThePlainName) {
    setenv("QHN_COM5", "/dev/pts/7", 1);
    EXPECT_EQ(devicePathForComName("COM5"), "/dev/pts/7");
    EXPECT_EQ(devicePathForComName("\\\\.\\COM5"), "/dev/COM5");
    EXPECT_EQ(devicePathForComName("COM6"), "/dev/ttyS5");
    // The environment belongs to the whole process, so the override would otherwise reach tests
    // that run later.
    unsetenv("QHN_COM5");
}

}  // namespace
}  // namespace qhn::serial
