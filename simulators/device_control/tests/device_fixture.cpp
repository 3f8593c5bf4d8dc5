/*
 * Brings the library's simulated device to a known start around each test and reads it back,
 * reporting a failed read under its key.
 */
#include "device_fixture.h"

#include <sstream>

namespace qhn::device_sim::test {

void DeviceTest::SetUp() {
    QHN5876Sim_Reset();
    ASSERT_EQ(Connect(), 1);
    // Connect() would otherwise stand in the log a test examines.
    QHN5876Sim_ClearLog();
}

void DeviceTest::TearDown() { QHN5876Sim_Reset(); }

int32_t DeviceTest::state(const char* key) {
    int32_t value = 0;
    EXPECT_EQ(QHN5876Sim_GetState(key, &value), 1) << key;
    return value;
}

std::string DeviceTest::text(const char* key) {
    char buffer[256] = {};
    EXPECT_EQ(QHN5876Sim_GetText(key, buffer, sizeof buffer), 1) << key;
    return buffer;
}

std::vector<std::string> DeviceTest::callLog() {
    // The first call only measures; one byte is added for the terminator, which c_str() below cuts
    // off again.
    std::string log(static_cast<size_t>(QHN5876Sim_CallLog(nullptr, 0)) + 1, '\0');
    QHN5876Sim_CallLog(log.data(), static_cast<int32_t>(log.size()));
    std::vector<std::string> lines;
    std::istringstream in(log.c_str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace qhn::device_sim::test
