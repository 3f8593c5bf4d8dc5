// The one update run both tools drive, over a scripted library: where a stop is asked for
// decides whether the device is touched and what the line says, and the connection is closed
// whatever happens once it opened.
#include "update_driver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qhn::cli {
namespace {

// With three blocks a pass reports 33, 66 and 100 percent.
constexpr int kBlocks = 3;

// A library whose calls are written to a log, and a stop asked for as a chosen call is made.
class ScriptedLibrary {
  public:
    std::string stopAt;   // the call during which the stop is asked for
    std::string failAt;   // the call that returns 0
    std::string refusal;  // what the observer says right before the device is touched
    // In the order made, including the disconnect and the observer's last word before the device,
    // so a test can compare the whole course of a run.
    std::vector<std::string> calls;
    std::vector<std::string> steps;
    // Stays set once a call has set it, as a recorded signal does.
    bool stop = false;

    // The functions capture this object, so it has to outlive the driver. The write pass has no
    // start call while the verify pass has one, which covers both kinds.
    UpdateDriver driver() {
        UpdateDriver driver{
            "the device",
            [this](uint64_t& bytes) {
                bytes = kBlocks * 1024;
                // The call is logged and may set the stop even when it succeeds; the driver has to
                // notice the stop by itself.
                return status("load") == 1 ? UpdateOutcome{UpdateResult::kUpdated, {}}
                                           : UpdateOutcome{UpdateResult::kFailed, "load failed"};
            },
            call("connect"),
            call("erase"),
            call("start"),
            {pass("write", {}), pass("verify", call("verify start"))},
            call("finish"),
            call("reboot"),
            [this] { calls.push_back("disconnect"); },
        };
        return driver;
    }

    UpdateObserver observer() {
        UpdateObserver observer;
        observer.info = [](const std::string&) {};
        // The driver calls this without asking whether it is set, so a function that does nothing
        // is needed.
        observer.progress = [](const StageProgress&) {};
        observer.stopRequested = [this] { return stop; };
        observer.imageIdentified = [](const ImageIdentity&) {};
        observer.aboutToTouchTheDevice = [this] {
            calls.push_back("about to touch the device");
            return refusal;
        };
        observer.stepEnded = [this](const StepReport& step) {
            // Indexed by the value of the result, so the names have to stand in the order of the
            // enumerators.
            static const char* const kNames[] = {"ok", "failed", "stopped"};
            steps.push_back(step.name + ":" + kNames[static_cast<int>(step.result)]);
        };
        return observer;
    }

  private:
    // Being the call in stopAt does not make a call fail: it still returns 1, so a run that ends
    // there ends because of the stop alone.
    int32_t status(const std::string& name) {
        calls.push_back(name);
        if (name == stopAt) stop = true;
        return name == failAt ? 0 : 1;
    }

    DriverCall call(const std::string& name) {
        return {[this, name] { return status(name); },
                [name](int32_t) { return name + " failed"; }};
    }

    // The count is shared by all copies of the isFinished function and goes up with each call, so
    // it is right only if the driver asks exactly once after each block. Every driver() starts new
    // counts.
    BlockPass pass(const char* name, DriverCall start) {
        auto blocksDone = std::make_shared<int>(0);
        return {name, name, std::move(start), call(std::string(name) + " block"),
                [blocksDone](int32_t* percent) {
                    *percent = 100 * ++*blocksDone / kBlocks;
                    return *blocksDone == kBlocks ? 1 : 0;
                }};
    }
};

TEST(UpdateDriver, AStopBeforeTheEraseCallKeepsTheOldFirmwareAndOneAfterItDoesNot) {
    const std::string kept =
        "interrupted before the flash erase: the device still has its old firmware";
    const std::string lost =
        "interrupted after the flash erase began: the device has no complete firmware now and "
        "needs a new update before it can run";
    // A stop during the connect is reported by the erase step, though the erase call is not made.
    // A stop during the erase call counts as lost although the call succeeds, and so does one
    // during verify, after all three blocks were written.
    const struct {
        const char* stopAt;
        std::string reason;
        std::vector<std::string> calls;
        std::vector<std::string> steps;
    } cases[] = {
        {"load", kept, {"load"}, {"load:stopped"}},
        // A signal while the port is set up is held until the connect returns.
        {"connect",
         kept,
         {"load", "about to touch the device", "connect", "disconnect"},
         {"load:ok", "connect:ok", "erase:stopped"}},
        {"erase",
         lost,
         {"load", "about to touch the device", "connect", "erase", "disconnect"},
         {"load:ok", "connect:ok", "erase:stopped"}},
        {"write block",
         lost,
         {"load", "about to touch the device", "connect", "erase", "start", "write block",
          "disconnect"},
         {"load:ok", "connect:ok", "erase:ok", "write:stopped"}},
        {"verify block",
         lost,
         {"load", "about to touch the device", "connect", "erase", "start", "write block",
          "write block", "write block", "verify start", "verify block", "disconnect"},
         {"load:ok", "connect:ok", "erase:ok", "write:ok", "verify:stopped"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stopAt);
        ScriptedLibrary library;
        library.stopAt = c.stopAt;
        // The driver and the observer are temporaries that live until the end of this statement,
        // long enough for a run that keeps only references to them.
        const UpdateOutcome outcome = driveUpdate(library.driver(), library.observer());

        EXPECT_EQ(outcome.result, UpdateResult::kInterrupted);
        EXPECT_EQ(outcome.reason, c.reason);
        EXPECT_EQ(library.calls, c.calls);
        EXPECT_EQ(library.steps, c.steps);
        // The flag and the sentence have to agree, since both tell whether the old firmware is
        // still there.
        EXPECT_EQ(outcome.eraseBegan, c.reason == lost);
    }
}

TEST(UpdateDriver, ARefusalRightBeforeTheDeviceEndsTheRunUntouched) {
    ScriptedLibrary library;
    library.refusal = "the service record cannot be written";
    const UpdateOutcome outcome = driveUpdate(library.driver(), library.observer());

    EXPECT_EQ(outcome.result, UpdateResult::kFailed);
    EXPECT_EQ(outcome.reason, library.refusal);
    EXPECT_FALSE(outcome.eraseBegan);
    // The refusal comes before the connect, so there is no connection and no disconnect either.
    EXPECT_EQ(library.calls, (std::vector<std::string>{"load", "about to touch the device"}));
}

TEST(UpdateDriver, AFailedCallEndsTheRunWithItsLineAndClosesAnOpenConnection) {
    // A failed start belongs to the erase step and a failed verify start to the verify step, so
    // the reason names the call while the step list names the stage. A failed connect leaves
    // nothing to close.
    const struct {
        const char* failAt;
        std::vector<std::string> steps;
        bool disconnected;
    } cases[] = {
        {"load", {"load:failed"}, false},
        {"connect", {"load:ok", "connect:failed"}, false},
        {"erase", {"load:ok", "connect:ok", "erase:failed"}, true},
        {"start", {"load:ok", "connect:ok", "erase:failed"}, true},
        {"write block", {"load:ok", "connect:ok", "erase:ok", "write:failed"}, true},
        {"verify start", {"load:ok", "connect:ok", "erase:ok", "write:ok", "verify:failed"}, true},
        {"finish",
         {"load:ok", "connect:ok", "erase:ok", "write:ok", "verify:ok", "finish:failed"},
         true},
        {"reboot",
         {"load:ok", "connect:ok", "erase:ok", "write:ok", "verify:ok", "finish:ok",
          "reboot:failed"},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failAt);
        ScriptedLibrary library;
        library.failAt = c.failAt;
        const UpdateOutcome outcome = driveUpdate(library.driver(), library.observer());

        EXPECT_EQ(outcome.result, UpdateResult::kFailed);
        // Each scripted call makes its failure line from its own name, so this shows that the line
        // of the very call that failed is passed on.
        EXPECT_EQ(outcome.reason, std::string(c.failAt) + " failed");
        EXPECT_EQ(library.steps, c.steps);
        // The log is never empty, as load is always called. Looking at the last entry also checks
        // that nothing is called after the disconnect.
        EXPECT_EQ(library.calls.back() == "disconnect", c.disconnected);
    }
}

}  // namespace
}  // namespace qhn::cli
