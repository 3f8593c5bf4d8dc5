#include "fake_bootloader.h"

#include <algorithm>

#include "bootloader_constants.h"
#include "frame_codec.h"

namespace qhn::mcu::test {

namespace {

uint32_t littleEndian(const Bytes& bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value |= uint32_t{bytes[at + i]} << (8 * i);
    return value;
}

template <size_t N>
Bytes status(const Bytes& payload, const uint8_t (&expected)[N]) {
    return {
        static_cast<uint8_t>(std::equal(payload.begin(), payload.end(), expected, expected + N))};
}

}  // namespace

std::optional<DecodedFrame> decodeFrame(const Bytes& frame) {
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
    : device_(std::move(device)) {
    device_->onWrite([this](const Bytes& frame) { answer(frame); });
}

void FakeBootloader::script(uint8_t frameClass, uint8_t command, std::optional<Bytes> reply) {
    std::lock_guard<std::mutex> lock(mutex_);
    scripted_[{frameClass, command}].push_back(std::move(reply));
}

void FakeBootloader::setMode(uint8_t mode) {
    std::lock_guard<std::mutex> lock(mutex_);
    mode_ = mode;
}

std::vector<DecodedFrame> FakeBootloader::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

Bytes FakeBootloader::flash(uint32_t address, size_t length) const {
    std::lock_guard<std::mutex> lock(mutex_);
    Bytes bytes;
    for (size_t i = 0; i < length; ++i) bytes.push_back(flashByte(address + i));
    return bytes;
}

void FakeBootloader::setFlashByte(uint32_t address, uint8_t value) {
    std::lock_guard<std::mutex> lock(mutex_);
    flash_[address] = value;
}

void FakeBootloader::answer(const Bytes& frame) {
    std::optional<Bytes> reply;
    const std::optional<DecodedFrame> request = decodeFrame(frame);
    if (!request) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(*request);
        auto& scripted = scripted_[{request->frameClass, request->command}];
        if (scripted.empty()) {
            reply = normalReply(*request);
        } else {
            reply = scripted.front();
            scripted.erase(scripted.begin());
        }
    }
    if (reply) device_->send(replyFrame(request->frameClass, request->command, *reply));
}

std::optional<Bytes> FakeBootloader::normalReply(const DecodedFrame& request) {
    const Bytes& payload = request.payload;
    if (request.frameClass == kQueryClass) {
        switch (request.command) {
            case 1:
                return Bytes{mode_};
            case 2:
                return Bytes(64, 'I');
            case 3:
                return Bytes(32, 'T');
            case 4: {
                Bytes reply{0x78, 0x56, 0x34, 0x12};
                const uint32_t address = littleEndian(payload, 0);
                for (uint32_t i = 0; i < littleEndian(payload, 4); ++i) {
                    reply.push_back(flashByte(address + i));
                }
                return reply;
            }
            case 5:
                return Bytes{1};
        }
    } else if (request.frameClass == kActionClass) {
        switch (request.command) {
            case 1:
                mode_ = 1;
                return Bytes{1};
            case 2:
                return status(payload, kGuardWord);
            case 3:
                flash_.clear();
                return Bytes{1};
            case 4: {
                const uint32_t address = littleEndian(payload, 0);
                for (size_t i = 8; i < payload.size(); ++i) flash_[address + i - 8] = payload[i];
                return Bytes{1};
            }
            case 5:
                return status(payload, kFinishPattern);
            case 6:
                return Bytes{1};
        }
    }
    return std::nullopt;
}

uint8_t FakeBootloader::flashByte(uint32_t address) const {
    const auto found = flash_.find(address);
    return found == flash_.end() ? 0xFF : found->second;
}

}  // namespace qhn::mcu::test
