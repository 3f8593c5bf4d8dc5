#include "mcu_bootloader_sim/emulated_device.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string_view>
#include <utility>

#include "mcu_protocol/bootloader_constants.h"

namespace qhn::mcu_sim {

namespace {

constexpr uint8_t kErased = 0xFF;
// A longer read is shortened to this many bytes, not refused.
constexpr uint32_t kReadLimit = 1024;
constexpr uint32_t kReadOk = 0;
constexpr uint32_t kReadOutsideFlash = 1;
constexpr size_t kAddressAndLength = 8;

// Information query reply: five zero-padded text fields of 8, 8, 16, 16 and 16 bytes, as many
// bytes as the update library reads of it.
constexpr const char* kInfoFields[] = {"QHN-MCU", "BL 1.03", "QHN BOOTLOADER", "STM32 FLASH",
                                       "SIMULATED"};
constexpr size_t kInfoFieldSizes[] = {8, 8, 16, 16, 16};
static_assert([] {
    size_t total = 0;
    for (const size_t size : kInfoFieldSizes) total += size;
    return total;
}() == mcu::kInformationBytes);
constexpr std::string_view kText = "QHN MCU BOOTLOADER READY";
static_assert(kText.size() <= mcu::kTextBytes);

std::vector<uint8_t> status(bool ok) { return {static_cast<uint8_t>(ok ? 1 : 0)}; }

// Reads a little-endian value: bytes 00 10 00 08 give 0x08001000. The caller must make sure that
// four bytes exist from `at` on. Widening before the shift keeps a top byte of 0x80 or more from
// overflowing a signed int.
uint32_t readLe32(const std::vector<uint8_t>& bytes, size_t at) {
    return uint32_t{bytes[at]} | uint32_t{bytes[at + 1]} << 8 | uint32_t{bytes[at + 2]} << 16 |
           uint32_t{bytes[at + 3]} << 24;
}

void appendLe32(std::vector<uint8_t>& bytes, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(uint8_t(value >> shift));
}

// Passing both end iterators makes std::equal compare lengths too, so a prefix or a longer text
// does not match.
template <typename Expected>
bool equals(const std::vector<uint8_t>& bytes, const Expected& expected) {
    return std::equal(bytes.begin(), bytes.end(), std::begin(expected), std::end(expected));
}

}  // namespace

std::string buildGuardWord() { return std::string(mcu::kGuardWord); }
std::string buildFinishPattern() { return std::string(mcu::kFinishPattern); }

// Flash starts out holding an older image (zeros), so an erase is visible.
EmulatedDevice::EmulatedDevice(DeviceSettings settings)
    : settings_(std::move(settings)), flash_(settings_.flashSize, 0x00) {}

// Changes flash directly, whatever the mode, guard or seal; an address outside flash is ignored.
void EmulatedDevice::setFlashByte(uint32_t address, uint8_t value) {
    if (inFlash(address, 1)) flash_[address - kFlashBase] = value;
}

std::optional<std::vector<uint8_t>> EmulatedDevice::handle(mcu::CommandId id,
                                                           const Payload& payload) {
    const std::optional<mcu::Command> command = mcu::findCommand(id);
    if (!command) return std::nullopt;
    // Names every command of the table: one added there does not build until it is handled.
    switch (*command) {
        case mcu::Command::kUpdateModeQuery:
            return modeQuery(payload);
        case mcu::Command::kInformationQuery:
            return infoQuery(payload);
        case mcu::Command::kTextQuery:
            return textQuery(payload);
        case mcu::Command::kFlashRead:
            return flashRead(payload);
        case mcu::Command::kFinishStatusQuery:
            return finishStatusQuery(payload);
        case mcu::Command::kEnterUpdateMode:
            return enterUpdateMode(payload);
        case mcu::Command::kGuardWord:
            return guardWord(payload);
        case mcu::Command::kFlashErase:
            return flashErase(payload);
        case mcu::Command::kFlashWrite:
            return flashWrite(payload);
        case mcu::Command::kFinish:
            return finish(payload);
        case mcu::Command::kReboot:
            return reboot(payload);
    }
    return std::nullopt;
}

// Compares the length with the space left instead of adding it to the address, since that sum
// could wrap in 32 bits. With 0x1000 bytes of flash and offset 0xFF0, length 0x10 fits and 0x11
// does not. Length 0 at the very end still counts as inside.
bool EmulatedDevice::inFlash(uint32_t address, uint32_t length) const {
    return address >= kFlashBase && address - kFlashBase <= flash_.size() &&
           length <= flash_.size() - (address - kFlashBase);
}

std::optional<std::vector<uint8_t>> EmulatedDevice::modeQuery(const Payload&) {
    return Payload{mode_};
}

std::optional<std::vector<uint8_t>> EmulatedDevice::infoQuery(const Payload&) {
    Payload reply;
    for (size_t i = 0; i < std::size(kInfoFields); ++i) {
        const size_t at = reply.size();
        // The resize pads the field with zeros and memcpy then overwrites its front: the 9
        // characters of "SIMULATED" leave 7 zeros in a 16-byte field.
        reply.resize(at + kInfoFieldSizes[i], 0);
        std::memcpy(reply.data() + at, kInfoFields[i],
                    std::min(std::strlen(kInfoFields[i]), kInfoFieldSizes[i]));
    }
    return reply;
}

std::optional<std::vector<uint8_t>> EmulatedDevice::textQuery(const Payload&) {
    return Payload(kText.begin(), kText.end());
}

std::optional<std::vector<uint8_t>> EmulatedDevice::flashRead(const Payload& request) {
    if (request.size() != kAddressAndLength) return std::nullopt;
    const uint32_t address = readLe32(request, 0);
    // Shortened before the range check, so a request for 5000 bytes passes if 1024 fit. The reply
    // does not report the cut; only its size shows it.
    const uint32_t length = std::min(readLe32(request, 4), kReadLimit);
    Payload reply;
    if (!inFlash(address, length)) {
        // A refused read answers with the four-byte code alone, with no data behind it.
        appendLe32(reply, kReadOutsideFlash);
        return reply;
    }
    appendLe32(reply, kReadOk);
    const auto first = flash_.begin() + (address - kFlashBase);
    reply.insert(reply.end(), first, first + length);
    return reply;
}

std::optional<std::vector<uint8_t>> EmulatedDevice::finishStatusQuery(const Payload&) {
    return Payload{static_cast<uint8_t>(finished_ ? 1 : 0)};
}

std::optional<std::vector<uint8_t>> EmulatedDevice::enterUpdateMode(const Payload&) {
    mode_ = 1;
    // Entering update mode again withdraws an accepted guard word, so it must be sent after this
    // command.
    guardAccepted_ = false;
    return status(true);
}

std::optional<std::vector<uint8_t>> EmulatedDevice::guardWord(const Payload& request) {
    // Assigned on each attempt, so a wrong word after a right one closes the erase again.
    guardAccepted_ = inUpdateMode() && equals(request, settings_.guardWord);
    return status(guardAccepted_);
}

std::optional<std::vector<uint8_t>> EmulatedDevice::flashErase(const Payload&) {
    // The erase leaves the guard accepted, so it can be repeated in the same session.
    if (!inUpdateMode() || !guardAccepted_) return status(false);
    std::fill(flash_.begin(), flash_.end(), kErased);
    finished_ = false;
    return status(true);
}

// Writes are refused outside update mode, outside flash, when the length field does not match
// the data, and once the image has been sealed by the finish command (until the next erase).
std::optional<std::vector<uint8_t>> EmulatedDevice::flashWrite(const Payload& request) {
    // The size test must come before the readLe32 calls, which index eight bytes unchecked, and it
    // keeps the subtraction below from wrapping.
    if (!inUpdateMode() || finished_ || request.size() < kAddressAndLength) return status(false);
    const uint32_t address = readLe32(request, 0);
    const uint32_t length = readLe32(request, 4);
    // The length field counts data only: a 12-byte payload must carry 4.
    if (length != request.size() - kAddressAndLength || !inFlash(address, length)) {
        return status(false);
    }
    std::copy(request.begin() + kAddressAndLength, request.end(),
              flash_.begin() + (address - kFlashBase));
    return status(true);
}

std::optional<std::vector<uint8_t>> EmulatedDevice::finish(const Payload& request) {
    if (!inUpdateMode() || !equals(request, settings_.finishPattern)) return status(false);
    finished_ = true;
    return status(true);
}

std::optional<std::vector<uint8_t>> EmulatedDevice::reboot(const Payload&) {
    // Flash and the finished flag survive a reboot, so the finish status query still reports the
    // seal afterwards.
    mode_ = 0;
    guardAccepted_ = false;
    ++rebootCount_;
    return status(true);
}

}  // namespace qhn::mcu_sim
