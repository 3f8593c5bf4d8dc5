/*
 * Runs one firmware update through the functions of a driver: load, connect, erase, the block
 * passes, finish and, where there is one, reboot. Each stage is timed and reported to the
 * observer, and the first that fails or is stopped ends the run. Stops are looked at between
 * calls, never during one, and whether the erase was started decides what the user is told about
 * the firmware. The connection is closed at one place, after the run, if it was opened.
 */
#include "update_driver.h"

#include <algorithm>
#include <chrono>

#include "stop_signals.h"

namespace qhn::cli {

namespace {

// Also what a step returns to let the run go on; only the last one returned becomes the result of
// the update.
const UpdateOutcome kDone{UpdateResult::kUpdated, {}};

bool succeeded(const UpdateOutcome& outcome) { return outcome.result == UpdateResult::kUpdated; }

UpdateOutcome interrupted(const std::string& device, bool eraseStarted) {
    return {UpdateResult::kInterrupted,
            eraseStarted
                ? "interrupted after the flash erase began: " + device +
                      " has no complete firmware now and needs a new update before it can run"
                : "interrupted before the flash erase: " + device + " still has its old firmware"};
}

// One step of the update, timed and reported to the observer.
template <typename Body>
UpdateOutcome timedStep(const UpdateObserver& observer, const char* name, Body body) {
    // The steady clock, so that setting the system time does not distort a step's seconds.
    const auto start = std::chrono::steady_clock::now();
    UpdateOutcome outcome = body();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    observer.stepEnded({name, outcome.result, took.count()});
    return outcome;
}

// Keeps references only, so driver and observer have to outlive it. Its flags are never reset, so
// each update needs a new Run.
class Run {
  public:
    Run(const UpdateDriver& driver, const UpdateObserver& observer)
        : driver_(driver), observer_(observer) {}

    UpdateOutcome all() {
        UpdateOutcome outcome = timedStep(observer_, "load", [this] {
            // Load fills in the size that the speed is computed from later. A stop that came
            // meanwhile is reported as this step's result.
            const UpdateOutcome loaded = driver_.load(transferBytes_);
            return succeeded(loaded) ? stopPoint() : loaded;
        });
        if (!succeeded(outcome)) return outcome;
        // Not a step of its own: after a refusal the last step reported is the load that
        // succeeded.
        if (const std::string refused = observer_.aboutToTouchTheDevice(); !refused.empty()) {
            return {UpdateResult::kFailed, refused};
        }
        outcome = timedStep(observer_, "connect", [this] {
            int32_t status = 0;
            {
                // The inner block ends the deferral as soon as the connect returns. A stop held
                // back until then is not looked at here but at the start of the erase step.
                const StopSignalsDeferred deferred;
                status = driver_.connect.call();
            }
            connected_ = status == 1;
            return connected_ ? kDone : failed(driver_.connect, status);
        });
        if (!succeeded(outcome)) return outcome;
        outcome = timedStep(observer_, "erase", [this] { return erase(); });
        // The check at the top covers the erase on the first turn and the previous pass on later
        // ones; the last pass is checked after the loop.
        for (const BlockPass& pass : driver_.passes) {
            if (!succeeded(outcome)) return outcome;
            outcome = timedStep(observer_, pass.step, [this, &pass] { return run(pass); });
        }
        if (!succeeded(outcome)) return outcome;
        // The last look at a stop. It is returned without a step report, as the finish step has
        // not begun.
        if (observer_.stopRequested()) return stopped();
        // Once finished the firmware is complete; the reboot follows whatever happens.
        outcome = timedStep(observer_, "finish", [this] { return called(driver_.finish); });
        if (!succeeded(outcome) || !driver_.reboot.call) return outcome;
        return timedStep(observer_, "reboot", [this] { return called(driver_.reboot); });
    }

    bool connected() const { return connected_; }
    bool eraseStarted() const { return eraseStarted_; }

  private:
    UpdateOutcome erase() {
        observer_.progress({"Erase flash", 10});
        // The last point at which the device still has its old firmware for sure.
        if (const UpdateOutcome before = stopPoint(); !succeeded(before)) return before;
        // Set before the call, since an erase that fails may already have removed part of the
        // firmware.
        eraseStarted_ = true;
        const int32_t erased = driver_.erase.call();
        // Comes before the status, so an erase that fails while a stop is pending is reported as
        // stopped.
        if (observer_.stopRequested()) return stopped();
        if (erased != 1) return failed(driver_.erase, erased);
        observer_.progress({"Erase flash", 60});
        const UpdateOutcome started = called(driver_.start);
        if (succeeded(started)) observer_.progress({"Erase flash", 100});
        return started;
    }

    // The start call, then blocks until finished, with the speed; a stop is looked at before
    // each block.
    UpdateOutcome run(const BlockPass& pass) {
        if (pass.start.call) {
            if (const UpdateOutcome started = called(pass.start); !succeeded(started)) {
                return started;
            }
        }
        // Taken after the start call, so the speed is the average over the blocks alone.
        const auto start = std::chrono::steady_clock::now();
        for (;;) {
            if (observer_.stopRequested()) return stopped();
            const int32_t status = pass.block.call();
            if (status != 1) return failed(pass.block, status);
            int32_t percent = 0;
            const bool finished = pass.isFinished(&percent) == 1;
            // The clamp keeps an odd percentage from distorting the speed; the observer gets the
            // percentage as reported. With 3072 bytes, 50 percent after 0.5 s gives 3072 bytes per
            // second.
            const double bytes =
                static_cast<double>(transferBytes_) * std::clamp(percent, 0, 100) / 100;
            const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
            observer_.progress(
                {pass.stage, percent, seconds.count() > 0 ? bytes / seconds.count() : 0});
            // A stop during the last block does not undo the pass: the next pass sees it after its
            // start call, or the check before finish does.
            if (finished) return kDone;
        }
    }

    UpdateOutcome stopPoint() const { return observer_.stopRequested() ? stopped() : kDone; }
    UpdateOutcome stopped() const { return interrupted(driver_.device, eraseStarted_); }

    static UpdateOutcome failed(const DriverCall& call, int32_t status) {
        return {UpdateResult::kFailed, call.failure(status)};
    }
    static UpdateOutcome called(const DriverCall& call) {
        const int32_t status = call.call();
        return status == 1 ? kDone : failed(call, status);
    }

    const UpdateDriver& driver_;
    const UpdateObserver& observer_;
    uint64_t transferBytes_ = 0;
    bool connected_ = false;
    bool eraseStarted_ = false;
};

}  // namespace

UpdateOutcome driveUpdate(const UpdateDriver& driver, const UpdateObserver& observer) {
    Run run(driver, observer);
    UpdateOutcome outcome = run.all();
    if (run.connected()) driver.disconnect();
    // Filled in here for every way out, as the steps return their outcomes without it.
    outcome.eraseBegan = run.eraseStarted();
    return outcome;
}

}  // namespace qhn::cli
