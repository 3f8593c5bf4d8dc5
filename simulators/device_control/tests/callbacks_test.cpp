// Callbacks: delivered from the library's own thread outside its lock, dropped while
// disconnected, and never running or delivered after Disconnect has returned.

#include <atomic>
#include <future>
#include <mutex>
#include <thread>

#include "device_fixture.h"

namespace qhn::device_sim::test {
namespace {

// Written on the dispatcher's thread and read by the test, so the mutex guards the events and the
// thread id when they are written.
struct Received {
    std::mutex mutex;
    std::vector<std::string> events;
    std::thread::id thread;
};

// The registered callbacks are plain functions with no context argument, so this pointer leads
// them to the running test's record.
Received* received = nullptr;

void note(const std::string& event) {
    std::lock_guard<std::mutex> lock(received->mutex);
    received->events.push_back(event);
    received->thread = std::this_thread::get_id();
}

void onKey() { note("key"); }
void onAlarm(uint8_t alarms) { note("alarm " + std::to_string(alarms)); }
void onBattery(uint8_t code) { note("battery " + std::to_string(code)); }

// The pointer is set before the base SetUp and cleared only after the base TearDown, so that
// callbacks arriving in between have a record to write to.
class CallbacksTest : public DeviceTest {
  protected:
    void SetUp() override {
        received = &received_;
        DeviceTest::SetUp();
        RegisterKeyCallBackFunction(onKey);
        RegisterSystemAlarmCallBackFunction(onAlarm);
        RegisterBatteryCallBackFunction(onBattery);
    }
    void TearDown() override {
        DeviceTest::TearDown();
        received = nullptr;
    }
    // Returns a copy made under the lock, so the test can compare it while callbacks may still be
    // adding events.
    std::vector<std::string> events() {
        std::lock_guard<std::mutex> lock(received_.mutex);
        return received_.events;
    }

    Received received_;
};

TEST_F(CallbacksTest, EventsArriveInOrderOnALibraryThread) {
    QHN5876Sim_FireSystemAlarm(0x05);
    QHN5876Sim_FireKey();
    QHN5876Sim_FireBattery(3);
    QHN5876Sim_WaitCallbacksDelivered();
    EXPECT_EQ(events(), std::vector<std::string>({"alarm 5", "key", "battery 3"}));
    // Read without the mutex, which works because the wait above has let all three callbacks
    // finish.
    EXPECT_NE(received_.thread, std::this_thread::get_id());
}

TEST_F(CallbacksTest, RegistrationWorksBeforeConnectAndEventsWaitForTheConnection) {
    // Reset drops the connection and the registrations made in SetUp, so the key callback has to
    // be registered again.
    QHN5876Sim_Reset();
    EXPECT_EQ(RegisterKeyCallBackFunction(onKey), 1);
    QHN5876Sim_FireKey();
    QHN5876Sim_WaitCallbacksDelivered();
    EXPECT_TRUE(events().empty()) << "dropped while disconnected";
    ASSERT_EQ(Connect(), 1);
    QHN5876Sim_FireKey();
    QHN5876Sim_WaitCallbacksDelivered();
    EXPECT_EQ(events(), std::vector<std::string>({"key"}));
}

TEST_F(CallbacksTest, UnregisteredEventsAreDropped) {
    RegisterBatteryCallBackFunction(nullptr);
    // Fired before the key event, so once the key has arrived the battery event must already have
    // been handled and dropped.
    QHN5876Sim_FireBattery(1);
    QHN5876Sim_FireKey();
    QHN5876Sim_WaitCallbacksDelivered();
    EXPECT_EQ(events(), std::vector<std::string>({"key"}));
}

// A callback may call the library: it is not run while the library holds its lock.
std::atomic<int32_t> versionSeenInCallback{0};
void readVersionInCallback() {
    int32_t version = 0;
    // Stored only on success. A failed call leaves the 0 set by the test, which cannot be mistaken
    // for the expected 7.
    if (GetMCUVersion(&version) == 1) versionSeenInCallback = version;
}

TEST_F(CallbacksTest, CallbackMayCallIntoTheLibrary) {
    versionSeenInCallback = 0;
    RegisterKeyCallBackFunction(readVersionInCallback);
    QHN5876Sim_FireKey();
    QHN5876Sim_WaitCallbacksDelivered();
    EXPECT_EQ(versionSeenInCallback.load(), 7);
}

// Blocks in the callback until the test lets it go.
std::promise<void>* entered = nullptr;
std::shared_future<void>* release = nullptr;
std::atomic<bool> callbackReturned{false};
void blockingCallback(uint8_t) {
    // A promise can be set only once, so this callback must run a single time per test.
    entered->set_value();
    release->wait();
    callbackReturned = true;
}

// Holds an alarm callback open while a second thread disconnects. Disconnect must not return until
// that callback has, and the event count must not grow afterwards.
TEST_F(CallbacksTest, DisconnectWaitsForACallbackInProgressAndNothingComesAfter) {
    std::promise<void> enteredPromise;
    std::promise<void> releasePromise;
    std::shared_future<void> releaseFuture = releasePromise.get_future().share();
    entered = &enteredPromise;
    release = &releaseFuture;
    callbackReturned = false;
    RegisterSystemAlarmCallBackFunction(blockingCallback);

    QHN5876Sim_FireSystemAlarm(1);
    QHN5876Sim_FireKey();  // queued behind the blocked alarm
    enteredPromise.get_future().wait();
    std::atomic<bool> returnedBeforeDisconnectEnded{false};
    std::atomic<size_t> eventsWhenDisconnected{0};
    std::thread disconnecting([&] {
        Disconnect();
        // Sampled right after Disconnect returns. Had it not waited for the callback, this could
        // still read false.
        returnedBeforeDisconnectEnded = callbackReturned.load();
        eventsWhenDisconnected = events().size();
    });
    while (QHN5876Sim_CallCount("Disconnect") == 0) std::this_thread::yield();
    // Disconnect is logged at its start, so the count seen above shows that it has begun while the
    // callback is still blocked. Letting the callback go earlier could let it finish before
    // Disconnect was ever called.
    releasePromise.set_value();
    disconnecting.join();
    EXPECT_TRUE(returnedBeforeDisconnectEnded.load());

    QHN5876Sim_FireKey();
    QHN5876Sim_WaitCallbacksDelivered();
    // Compared with the count taken at disconnect rather than a fixed number, because the test
    // leaves open whether the queued key event was delivered or dropped.
    EXPECT_EQ(events().size(), eventsWhenDisconnected.load());
    // Both pointers refer to locals of this test and must not outlive it.
    entered = nullptr;
    release = nullptr;
}

TEST_F(CallbacksTest, ManyEventsAcrossReconnectsNeverArriveWhileDisconnected) {
    std::atomic<bool> connected{true};
    std::atomic<int32_t> lateEvents{0};
    // A lambda passed as a plain function pointer cannot capture, so it reaches the test's local
    // counters through static pointers.
    static std::atomic<bool>* connectedFlag = nullptr;
    static std::atomic<int32_t>* late = nullptr;
    connectedFlag = &connected;
    late = &lateEvents;
    RegisterKeyCallBackFunction([] {
        if (!connectedFlag->load()) ++*late;
    });
    std::atomic<bool> firing{true};
    std::thread firer([&] {
        while (firing) QHN5876Sim_FireKey();
    });
    for (int round = 0; round < 50; ++round) {
        Disconnect();
        // The flag is false only after Disconnect has returned and is true again before Connect
        // starts. A callback that sees false has therefore run while fully disconnected, and
        // normal deliveries around the switch are not counted.
        connected = false;
        std::this_thread::yield();
        connected = true;
        ASSERT_EQ(Connect(), 1);
    }
    firing = false;
    // The firing thread must end before the wait below, or new events could keep arriving while
    // the count is checked.
    firer.join();
    QHN5876Sim_WaitCallbacksDelivered();
    EXPECT_EQ(lateEvents.load(), 0);
}

}  // namespace
}  // namespace qhn::device_sim::test
