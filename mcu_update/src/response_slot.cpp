/*
 * Passes one reply between two threads, with clear, store and take each locking the slot's mutex.
 */
#include "response_slot.h"

#include <algorithm>

namespace qhn::mcu {

void ResponseSlot::clear() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        reply_.result = 0;
    }
    completed_.reset();
}

int32_t ResponseSlot::take(const ReplyCopier& copy) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The copier runs with the mutex held, so it must not call back into this slot.
    if (reply_.result == 1 && copy) copy(reply_);
    return reply_.result;
}

void ResponseSlot::store(int32_t result, const uint8_t* payload, uint32_t length, size_t kept) {
    std::lock_guard<std::mutex> lock(mutex_);
    reply_.result = result;
    reply_.length = length;
    std::fill_n(reply_.bytes.begin(), kept, uint8_t{0});
    // With kept 4, a 2-byte reply leaves bytes 2 and 3 zero.
    std::copy_n(payload, std::min<size_t>(length, kept), reply_.bytes.begin());
}

}  // namespace qhn::mcu
