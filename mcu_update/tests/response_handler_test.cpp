/*
 * Feeds hand-built frames to deliverReply and checks which response slot completes, with what
 * result and which bytes. deliver wraps a payload in a FrameFields, completedSlots lists the slots
 * that were set, and reply collects the contents of one. No thread is involved, so a slot can be
 * inspected as soon as deliver returns.
 */
#include "response_handler.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace qhn::mcu {
namespace {

using Bytes = std::vector<uint8_t>;

class ResponseDelivery : public testing::Test {
  protected:
    void SetUp() override {
        for (ResponseSlot& slot : slots_) slot.clear();
    }

    void deliver(uint8_t target, uint8_t frameClass, uint8_t command, const Bytes& payload) {
        FrameFields frame;
        frame.target = target;
        frame.frameClass = frameClass;
        frame.command = command;
        // The frame borrows the vector's memory, so the payload has to outlive the deliverReply
        // call.
        frame.payload = payload.data();
        frame.payloadLength = static_cast<uint32_t>(payload.size());
        deliverReply(slots_, frame);
    }

    std::vector<size_t> completedSlots() {
        std::vector<size_t> completed;
        for (size_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i].isComplete()) completed.push_back(i);
        }
        return completed;
    }

    SlotReply reply(size_t slot) {
        SlotReply copy;
        // The assignment happens after the callback has copied the kept reply, so result ends up
        // as the value take returned and not the one the copy brought along.
        copy.result = slots_[slot].take([&copy](const SlotReply& kept) { copy = kept; });
        return copy;
    }

    ResponseSlots slots_;
};

struct DeliveryCase {
    const char* name;
    uint8_t target;
    uint8_t frameClass;
    uint8_t command;
    Bytes payload;
    std::optional<size_t> completedSlot;  // nothing: no slot may be set
    int32_t result;
};

// In these rows a class 2 command c lands in slot c - 1 and a class 3 command c in slot c + 4, so
// action command 4 completes slot 8. A status byte is read unsigned, FF giving 255. A reply of the
// wrong length still completes its slot, with result 0.
TEST_F(ResponseDelivery, CompletesTheMatchingSlotWithTheResultItsRuleGives) {
    const DeliveryCase cases[] = {
        {"mode reply", 3, 2, 1, {1}, 0, 1},
        {"mode reply of two bytes", 3, 2, 1, {1, 0}, 0, 0},
        {"information reply", 3, 2, 2, {'a'}, 1, 1},
        {"empty information reply", 3, 2, 2, {}, 1, 0},
        {"flash read with 2 bytes", 3, 2, 4, {1, 2}, 3, 0},
        {"flash read with the word alone", 3, 2, 4, {1, 2, 3, 4}, 3, 1},
        {"finish status of two bytes", 3, 2, 5, {1, 1}, 4, 0},
        {"action success", 3, 3, 4, {1}, 8, 1},
        {"action status 0", 3, 3, 3, {0}, 7, 0},
        {"action status FF", 3, 3, 6, {0xFF}, 10, 255},
        {"action reply of two bytes", 3, 3, 1, {1, 1}, 5, 0},
        {"action reply without status", 3, 3, 2, {}, 6, 0},
        {"query command 6", 3, 2, 6, {1}, std::nullopt, 0},
        {"action command 7", 3, 3, 7, {1}, std::nullopt, 0},
        {"other target", 4, 3, 4, {1}, std::nullopt, 0},
        {"other class", 3, 1, 1, {1}, std::nullopt, 0},
    };
    for (const DeliveryCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        deliver(c.target, c.frameClass, c.command, c.payload);
        if (!c.completedSlot) {
            EXPECT_TRUE(completedSlots().empty());
            continue;
        }
        EXPECT_EQ(completedSlots(), std::vector<size_t>{*c.completedSlot});
        EXPECT_EQ(reply(*c.completedSlot).result, c.result);
    }
}

TEST_F(ResponseDelivery, KeepsTheLeadingBytesZeroFilled) {
    deliver(3, 2, 2, Bytes(64, 'x'));
    deliver(3, 2, 2, {'a', 'b'});
    SlotReply information = reply(1);
    EXPECT_EQ(information.length, 2u);
    EXPECT_EQ(Bytes(information.bytes.begin(), information.bytes.begin() + 64), [] {
        Bytes expected(64, 0);
        expected[0] = 'a';
        expected[1] = 'b';
        return expected;
    }());

    // The length reports all 2104 received bytes while the slot keeps 4 + 2048 = 2052 of them. The
    // pattern repeats after 253 bytes, so data displaced by 256 would not match.
    Bytes longRead(4 + 2100);
    for (size_t i = 0; i < longRead.size(); ++i) longRead[i] = static_cast<uint8_t>(i % 253);
    deliver(3, 2, 4, longRead);
    const SlotReply read = reply(3);
    EXPECT_EQ(read.length, 2104u);
    EXPECT_EQ(Bytes(read.bytes.begin(), read.bytes.end()),
              Bytes(longRead.begin(), longRead.begin() + 4 + 2048));
}

}  // namespace
}  // namespace qhn::mcu
