#include "mcu_bootloader_sim/bootloader_simulator.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

#include "fault_table.h"
#include "frame_collector.h"
#include "mcu_bootloader_sim/wire_time.h"
#include "mcu_protocol/frame_codec.h"
#include "pseudo_terminal.h"
#include "reply_shaping.h"
#include "wake_signal.h"

namespace qhn::mcu_sim {

namespace {

using Clock = std::chrono::steady_clock;

// Bytes written at a time while pacing a reply at line speed.
constexpr size_t kPaceChunkBytes = 8;
// Upper limit of one read; longer input stays in the terminal for the next round of serve.
constexpr size_t kReadChunkBytes = 4096;

// What the serving thread shares with the control methods.
struct SharedState {
    // Takes only the device settings; the wireTime flag of SimulatorOptions is cut off here and
    // read from options_ instead.
    explicit SharedState(DeviceSettings settings) : device(std::move(settings)) {}

    EmulatedDevice device;
    FaultTable faults;
    // Grows for the whole life of the simulator, so counts given to waitForRequests run from its
    // start.
    std::vector<LoggedRequest> log;
    std::function<void(const LoggedRequest&)> observer;
    std::vector<std::vector<uint8_t>> outbox;  // raw bytes waiting to be written
    bool stopping = false;
    // A copy of the line's state for other threads, which must not touch the terminal's
    // descriptors.
    bool hungUp = false;
    uint64_t bytesReceived = 0;
    uint64_t bytesSent = 0;
};

}  // namespace

class McuBootloaderSimulator::Impl {
  public:
    explicit Impl(SimulatorOptions options) : options_(options), state_(options) {
        // The thread starts in the body, when every member it uses has been built.
        thread_ = std::thread([this] { serve(); });
    }

    // Runs action(state) under the lock and returns its result.
    template <typename Action>
    auto withState(Action action) {
        // The result is returned by value, so flash() and requests() copy while the lock is held
        // and no reference to guarded data gets out. An action must not call withState again, as
        // the mutex is not recursive.
        std::lock_guard<std::mutex> lock(mutex_);
        return action(state_);
    }

    ~Impl() {
        // The flag must be set before the wake, or the thread could wake, see no stop and sleep
        // again. The join keeps the members alive until the thread has left them.
        withState([](SharedState& state) { state.stopping = true; });
        wake_.notify();
        thread_.join();
    }

    const std::string& slavePath() const { return terminal_.slavePath(); }

    void sendRaw(std::vector<uint8_t> bytes) {
        withState([&](SharedState& state) { state.outbox.push_back(std::move(bytes)); });
        wake_.notify();
    }

    bool waitForRequests(size_t count, std::chrono::milliseconds timeout) {
        std::unique_lock<std::mutex> lock(mutex_);
        // Requests logged before the call count too. A true result does not mean that the last
        // request has been answered yet.
        return logged_.wait_for(lock, timeout, [&] { return state_.log.size() >= count; });
    }

  private:
    void serve() {
        std::vector<uint8_t> chunk(kReadChunkBytes);
        while (!stopRequested()) {
            // Raw bytes leave only here, when the requests of the last read are done, so they
            // cannot split a reply.
            flushOutbox();
            pollfd fds[2] = {{wake_.fd(), POLLIN, 0}, {terminal_.masterFd(), POLLIN, 0}};
            // After a hang-up only the wake signal is polled, and the thread idles until the
            // destructor stops it.
            const nfds_t count = terminal_.isOpen() ? 2 : 1;
            if (::poll(fds, count, -1) < 0) continue;
            if (fds[0].revents != 0) wake_.drain();
            if (count < 2) continue;
            // Input is tested before hang-up, so bytes that arrived ahead of a closed line are
            // still read.
            if ((fds[1].revents & POLLIN) != 0) {
                readLine(chunk);
            } else if ((fds[1].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
                hangUp();
            }
        }
    }

    void readLine(std::vector<uint8_t>& chunk) {
        const ssize_t got = ::read(terminal_.masterFd(), chunk.data(), chunk.size());
        if (got <= 0) return;
        const Clock::time_point now = Clock::now();
        withState([&](SharedState& state) { state.bytesReceived += static_cast<uint64_t>(got); });
        // One read may hold several requests, which are answered in order. If one of them hangs
        // the line up, the rest of the chunk is dropped.
        for (ssize_t i = 0; i < got && terminal_.isOpen(); ++i) {
            if (auto frame = collector_.push(chunk[size_t(i)], now)) {
                if (!answer(std::move(*frame))) return;
            }
        }
    }

    // Logs and carries out one request and sends its reply; false when stopping.
    bool answer(ReceivedFrame frame) {
        if (options_.wireTime && !pause(frame.started + wireTime(frame.wireBytes))) return false;
        LoggedRequest entry;
        entry.target = frame.target;
        entry.command = mcu::CommandId{frame.frameClass, frame.command};
        entry.payload = std::move(frame.payload);
        entry.received = Clock::now();

        ShapedReply reply;
        bool hangsUp = false;
        std::function<void(const LoggedRequest&)> observer;
        withState([&](SharedState& state) {
            state.log.push_back(entry);
            observer = state.observer;
            if (entry.target != mcu::kTarget) return;
            const std::vector<FaultRule> faults = state.faults.take(entry.command);
            hangsUp = hasFault(faults, FaultKind::kHangUp);
            if (hangsUp) return;
            reply = shapeReply(entry.command, state.device.handle(entry.command, entry.payload),
                               faults);
        });
        logged_.notify_all();
        if (observer) observer(entry);
        if (hangsUp) {
            hangUp();
            return true;
        }
        if (reply.delay.count() > 0 && !pause(Clock::now() + reply.delay)) return false;
        return !reply.send || writePaced(reply.bytes);
    }

    // Closes the line under the lock, so hungUp() turns true no later than the line drops.
    void hangUp() {
        withState([&](SharedState& state) {
            terminal_.hangUp();
            state.hungUp = true;
        });
    }

    void flushOutbox() {
        std::vector<std::vector<uint8_t>> pending;
        // Swapping the queue out frees the lock before writing, which writeAll needs to take
        // itself. Entries left when the line fails are dropped.
        withState([&](SharedState& state) { pending.swap(state.outbox); });
        for (const auto& bytes : pending) {
            if (!terminal_.isOpen() || !writePaced(bytes)) return;
        }
    }

    // Writes bytes to the line, at line speed when wire time is on; false when stopping or when
    // the line fails.
    bool writePaced(const std::vector<uint8_t>& bytes) {
        if (!options_.wireTime) return writeAll(bytes.data(), bytes.size());
        const Clock::time_point start = Clock::now();
        for (size_t sent = 0; sent < bytes.size();) {
            const size_t n = std::min(kPaceChunkBytes, bytes.size() - sent);
            // Bytes are handed over once the line would have carried them completely.
            if (!pause(start + wireTime(sent + n)) || !writeAll(bytes.data() + sent, n)) {
                return false;
            }
            sent += n;
        }
        return true;
    }

    bool writeAll(const uint8_t* data, size_t size) {
        while (size > 0) {
            // Written and counted under the lock: whoever has read the bytes sees them counted.
            const ssize_t put = withState([&](SharedState& state) {
                const ssize_t written = ::write(terminal_.masterFd(), data, size);
                if (written > 0) state.bytesSent += static_cast<uint64_t>(written);
                return written;
            });
            if (put > 0) {
                data += put;
                size -= static_cast<size_t>(put);
                continue;
            }
            // A full line or an interrupted call is tried again after the poll below; other errors
            // end the reply.
            if (put < 0 && errno != EAGAIN && errno != EINTR) return false;
            pollfd fds[2] = {{wake_.fd(), POLLIN, 0}, {terminal_.masterFd(), POLLOUT, 0}};
            // Waiting on both descriptors lets the destructor end a write that nobody is reading.
            // A wake for another reason just leads to a new attempt.
            if (::poll(fds, 2, -1) > 0 && fds[0].revents != 0) {
                wake_.drain();
                if (stopRequested()) return false;
            }
        }
        return true;
    }

    // Waits until the deadline; false when the simulator is stopping.
    bool pause(Clock::time_point deadline) {
        // A wake that is not a stop resumes the wait for the same deadline, so sendRaw cannot
        // shorten a pause.
        while (wake_.waitUntil(deadline)) {
            if (stopRequested()) return false;
        }
        return !stopRequested();
    }

    bool stopRequested() {
        return withState([](SharedState& state) { return state.stopping; });
    }

    const SimulatorOptions options_;
    PseudoTerminal terminal_;  // its descriptors are used by the serving thread only
    WakeSignal wake_;
    FrameCollector collector_;  // serving thread only
    std::mutex mutex_;
    std::condition_variable logged_;
    SharedState state_;  // guarded by mutex_
    // Declared last, so the members that serve uses are built before it.
    std::thread thread_;
};

McuBootloaderSimulator::McuBootloaderSimulator(SimulatorOptions options)
    : impl_(std::make_unique<Impl>(options)) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
McuBootloaderSimulator::~McuBootloaderSimulator() = default;

const std::string& McuBootloaderSimulator::slavePath() const { return impl_->slavePath(); }

void McuBootloaderSimulator::addFault(FaultRule rule) {
    // A rule counts from the next request carried out; one already handled keeps its reply.
    impl_->withState([&](SharedState& state) { state.faults.add(std::move(rule)); });
}

void McuBootloaderSimulator::clearFaults() {
    impl_->withState([](SharedState& state) { state.faults.clear(); });
}

void McuBootloaderSimulator::sendRaw(std::vector<uint8_t> bytes) {
    impl_->sendRaw(std::move(bytes));
}

std::vector<uint8_t> McuBootloaderSimulator::flash() const {
    // Const methods can lock and use the state because unique_ptr does not pass constness on to
    // Impl. Each call copies the whole flash.
    return impl_->withState([](SharedState& state) { return state.device.flash(); });
}

uint8_t McuBootloaderSimulator::mode() const {
    return impl_->withState([](SharedState& state) { return state.device.mode(); });
}

void McuBootloaderSimulator::setMode(uint8_t mode) {
    impl_->withState([&](SharedState& state) { state.device.setMode(mode); });
}

uint32_t McuBootloaderSimulator::rebootCount() const {
    return impl_->withState([](SharedState& state) { return state.device.rebootCount(); });
}

bool McuBootloaderSimulator::finished() const {
    return impl_->withState([](SharedState& state) { return state.device.finished(); });
}

std::vector<LoggedRequest> McuBootloaderSimulator::requests() const {
    return impl_->withState([](SharedState& state) { return state.log; });
}

bool McuBootloaderSimulator::waitForRequests(size_t count,
                                             std::chrono::milliseconds timeout) const {
    return impl_->waitForRequests(count, timeout);
}

void McuBootloaderSimulator::setRequestObserver(
    std::function<void(const LoggedRequest&)> observer) {
    // Replaces the previous observer, which may still be finishing a call for a request already
    // taken.
    impl_->withState([&](SharedState& state) { state.observer = std::move(observer); });
}

bool McuBootloaderSimulator::hungUp() const {
    // Stays true once set; the line is not reopened.
    return impl_->withState([](SharedState& state) { return state.hungUp; });
}

uint64_t McuBootloaderSimulator::bytesReceived() const {
    // Counts every byte read, including those that form no valid frame.
    return impl_->withState([](SharedState& state) { return state.bytesReceived; });
}

uint64_t McuBootloaderSimulator::bytesSent() const {
    // Includes raw bytes and injected noise as well as replies.
    return impl_->withState([](SharedState& state) { return state.bytesSent; });
}

}  // namespace qhn::mcu_sim
