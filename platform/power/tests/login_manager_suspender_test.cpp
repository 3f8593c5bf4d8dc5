// The login manager suspender against a mock login manager on a private bus: nothing here can
// reach the system bus, so the machine running the tests never sleeps.

#include "login_manager_suspender.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "private_bus.h"

namespace qhn::power::test {
namespace {

using namespace std::chrono_literals;

// Generous: a suspend that should end at once but waits for its resume bound exceeds it.
constexpr auto kAnswerBound = 20s;
constexpr auto kLongResumeBound = std::chrono::milliseconds(10min);

// Runs Suspend() on a thread of its own, as the key handler would block on it.
std::future<bool> SuspendAsync(LoginManagerSuspender& suspender) {
    return std::async(std::launch::async, [&suspender] { return suspender.Suspend(); });
}

constexpr const char* kBeginSleep =
    "self.EmitSignal('org.freedesktop.login1.Manager', 'PrepareForSleep', 'b', [True])";

TEST(LoginManagerSuspender, RefusedSuspendReturnsFalseAtOnce) {
    PrivateBus bus;
    ASSERT_TRUE(bus.startLoginManager());
    ASSERT_TRUE(bus.addManagerMethod("Suspend", "b",
                                     "raise dbus.exceptions.DBusException('Access denied', "
                                     "name='org.freedesktop.DBus.Error.AccessDenied')"));
    LoginManagerSuspender suspender(bus.address(), kLongResumeBound);
    auto result = SuspendAsync(suspender);
    ASSERT_EQ(result.wait_for(kAnswerBound), std::future_status::ready)
        << "a refusal must not wait for a resume";
    EXPECT_FALSE(result.get());
    EXPECT_EQ(bus.suspendCalls(), 1);
}

TEST(LoginManagerSuspender, GrantedSuspendReturnsTrueOnlyAfterTheResumeSignal) {
    PrivateBus bus;
    ASSERT_TRUE(bus.startLoginManager());
    // The manager agrees and the sleep begins; the test plays the resume.
    ASSERT_TRUE(bus.addManagerMethod("Suspend", "b", kBeginSleep));
    LoginManagerSuspender suspender(bus.address(), kLongResumeBound);
    std::atomic<bool> resumed{false};
    auto result = std::async(std::launch::async, [&] {
        const bool ok = suspender.Suspend();
        return ok && resumed.load();
    });

    const auto deadline = std::chrono::steady_clock::now() + kAnswerBound;
    while (bus.suspendCalls() < 1 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(10ms);
    }
    ASSERT_EQ(bus.suspendCalls(), 1);
    // The manager has answered; the computer still sleeps.
    EXPECT_EQ(result.wait_for(300ms), std::future_status::timeout);
    resumed = true;
    ASSERT_TRUE(bus.emitPrepareForSleep(false));
    ASSERT_EQ(result.wait_for(kAnswerBound), std::future_status::ready);
    EXPECT_TRUE(result.get()) << "true, and only once the resume was announced";
}

TEST(LoginManagerSuspender, GrantedSuspendWithoutResumeGivesUpAtTheBound) {
    PrivateBus bus;
    ASSERT_TRUE(bus.startLoginManager());
    ASSERT_TRUE(bus.addManagerMethod("Suspend", "b", kBeginSleep));
    LoginManagerSuspender suspender(bus.address(), 200ms);
    auto result = SuspendAsync(suspender);
    ASSERT_EQ(result.wait_for(kAnswerBound), std::future_status::ready);
    EXPECT_FALSE(result.get());
}

TEST(LoginManagerSuspender, AbsentManagerOrBusGivesFalseAtOnce) {
    PrivateBus bus;  // no login manager on it
    const std::string noBus = "unix:path=/nonexistent/qhn-power-test-bus";
    for (const std::string& address : {bus.address(), noBus}) {
        LoginManagerSuspender suspender(address, kLongResumeBound);
        auto result = SuspendAsync(suspender);
        ASSERT_EQ(result.wait_for(kAnswerBound), std::future_status::ready) << address;
        EXPECT_FALSE(result.get()) << address;
    }
}

}  // namespace
}  // namespace qhn::power::test
