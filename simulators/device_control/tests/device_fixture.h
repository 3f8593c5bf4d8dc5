/*
 * Shares one fixture among the device tests, which take it over under their own suite name by an
 * alias and read the device through its static helpers.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "device_control/qhn5876.h"
#include "device_control/qhn5876_sim_control.h"

namespace qhn::device_sim::test {

// A factory-fresh, connected device; reset again afterwards.
class DeviceTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    static int32_t state(const char* key);
    static std::string text(const char* key);
    static std::vector<std::string> callLog();
};

}  // namespace qhn::device_sim::test
