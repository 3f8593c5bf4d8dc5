// The catalog's units over the simulated device: what a failed library call reports.
#include "device_settings/setting_catalog.h"

#include <gtest/gtest.h>

#include <string>

#include "device_control/qhn5876.h"
#include "device_control/qhn5876_sim_control.h"

namespace qhn::device_settings::test {

namespace {

// The function of the first call since the log was last cleared.
std::string FirstCall() {
    std::string log(1 << 16, '\0');
    log.resize(static_cast<std::size_t>(
        QHN5876Sim_CallLog(log.data(), static_cast<std::int32_t>(log.size()))));
    return log.substr(0, log.find('('));
}

// Every read and every write of every unit, made to fail at its first call: the reason names
// the library function that was called and failed.
TEST(SettingCatalog, AFailedCallsReasonNamesTheFunctionCalled) {
    QHN5876Sim_Reset();
    ASSERT_EQ(Connect(), 1);
    for (const SettingUnit& unit : SettingCatalog()) {
        SCOPED_TRACE(unit.keys[0].name);
        const UnitRead held = unit.read();
        ASSERT_TRUE(held.ok) << held.reason;
        QHN5876Sim_FailAlways(nullptr, 1);
        QHN5876Sim_ClearLog();
        const UnitRead failed = unit.read();
        EXPECT_FALSE(failed.ok);
        EXPECT_EQ(failed.reason, FirstCall() + " failed");
        if (unit.write) {
            QHN5876Sim_ClearLog();
            const std::string reason = unit.write(held.texts);
            EXPECT_EQ(reason, FirstCall() + " failed");
        }
        QHN5876Sim_FailAlways(nullptr, 0);
    }
    Disconnect();
}

}  // namespace

}  // namespace qhn::device_settings::test
