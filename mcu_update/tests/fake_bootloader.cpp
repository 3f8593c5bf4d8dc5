/*
 * Plays the bootloader's side of the line inside the test process. Each frame written to the fake
 * device reaches answer(), which decodes and logs it, takes the reply from the script queue or
 * else from the emulated device, and sends it back framed with the request's class and command.
 * One mutex guards the log, the scripts and the emulated device, since answers run on the writer's
 * thread while the test looks on from its own.
 */
#include "fake_bootloader.h"

#include "mcu_protocol/frame_codec.h"

namespace qhn::mcu::test {

std::optional<DecodedFrame> decodeFrame(const Bytes& frame) {
    // The size test comes first: front() and back() need a non-empty vector, and size() - 2 below
    // would wrap for a single byte.
    if (frame.size() < 2 || frame.front() != kFrameStart || frame.back() != kFrameEnd) {
        return std::nullopt;
    }
    Bytes decoded(frame.size());
    const BodyCheck check = unescapeAndCheck(frame.data() + 1, frame.size() - 2, decoded.data());
    if (check.status != kFrameOk) return std::nullopt;
    const FrameFields fields = splitBody(decoded.data(), check.decodedLength);
    return DecodedFrame{fields.target, fields.frameClass, fields.command,
                        Bytes(fields.payload, fields.payload + fields.payloadLength)};
}

Bytes replyFrame(uint8_t frameClass, uint8_t command, const Bytes& payload) {
    return encodeRequest(frameClass, command, payload.data(), payload.size());
}

FakeBootloader::FakeBootloader(std::shared_ptr<FakeSerialDevice> device)
    : device_(std::move(device)), mcu_(mcu_sim::DeviceSettings{}) {
    device_->onWrite([this](const Bytes& frame) { answer(frame); });
}

void FakeBootloader::script(uint8_t frameClass, uint8_t command, std::optional<Bytes> reply) {
    std::lock_guard<std::mutex> lock(mutex_);
    scripted_[{frameClass, command}].push_back(std::move(reply));
}

void FakeBootloader::setMode(uint8_t mode) {
    std::lock_guard<std::mutex> lock(mutex_);
    mcu_.setMode(mode);
}

std::vector<DecodedFrame> FakeBootloader::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

void FakeBootloader::clearRequests() {
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.clear();
}

Bytes FakeBootloader::flash(uint32_t address, size_t length) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto first = mcu_.flash().begin() + (address - mcu_sim::kFlashBase);
    return Bytes(first, first + static_cast<std::ptrdiff_t>(length));
}

void FakeBootloader::setFlashByte(uint32_t address, uint8_t value) {
    std::lock_guard<std::mutex> lock(mutex_);
    mcu_.setFlashByte(address, value);
}

void FakeBootloader::answer(const Bytes& frame) {
    std::optional<Bytes> reply;
    const std::optional<DecodedFrame> request = decodeFrame(frame);
    // A frame that does not decode is neither logged nor answered, so the writer sees silence.
    if (!request) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(*request);
        // Indexing creates an empty queue for a pair not seen before, which counts as nothing
        // scripted.
        auto& scripted = scripted_[{request->frameClass, request->command}];
        if (scripted.empty()) {
            reply = mcu_.handle({request->frameClass, request->command}, request->payload);
        } else {
            // With nullopt and then {1} scripted, the first request gets silence, the second {1},
            // and the third goes to the emulated device.
            reply = scripted.front();
            scripted.erase(scripted.begin());
        }
    }
    // Sent after mutex_ is released, so the device's own lock is not taken inside it.
    if (reply) device_->send(replyFrame(request->frameClass, request->command, *reply));
}

}  // namespace qhn::mcu::test
