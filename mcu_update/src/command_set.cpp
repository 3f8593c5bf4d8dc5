/*
 * Finds a slot by linear search, matching class and command together because both classes reuse
 * the same numbers.
 */
#include "command_set.h"

namespace qhn::mcu {

std::optional<size_t> slotIndexFor(uint8_t frameClass, uint8_t command) {
    for (size_t i = 0; i < kReplyRules.size(); ++i) {
        if (kReplyRules[i].frameClass == frameClass && kReplyRules[i].command == command) return i;
    }
    return std::nullopt;
}

}  // namespace qhn::mcu
