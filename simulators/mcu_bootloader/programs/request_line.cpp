/*
 * Builds the log line from left to right: time, class, command and name, then a note when the
 * target is not 0x03, then the payload. Flash reads and writes with at least 8 payload bytes show
 * address and length and return early; other requests show a short hex dump.
 */
#include "request_line.h"

#include <cinttypes>
#include <cstdio>

#include "mcu_protocol/command_table.h"

namespace qhn::mcu_sim {

namespace {

constexpr size_t kShownPayloadBytes = 16;

// Lowest byte first: 00 00 01 08 gives 0x08010000. Four bytes must exist from `at`, which
// addressed() ensures for offsets 0 and 4.
uint32_t le32(const std::vector<uint8_t>& bytes, size_t at) {
    return uint32_t{bytes[at]} | uint32_t{bytes[at + 1]} << 8 | uint32_t{bytes[at + 2]} << 16 |
           uint32_t{bytes[at + 3]} << 24;
}

bool addressed(const LoggedRequest& request) {
    return (request.command == mcu::Command::kFlashRead ||
            request.command == mcu::Command::kFlashWrite) &&
           request.payload.size() >= 8;
}

}  // namespace

std::string requestLine(const LoggedRequest& request, std::chrono::steady_clock::time_point since) {
    const double seconds = std::chrono::duration<double>(request.received - since).count();
    char text[160];
    int used = std::snprintf(text, sizeof text, "%9.3f s  %u/%u %s", seconds,
                             unsigned{request.command.frameClass},
                             unsigned{request.command.command}, mcu::commandName(request.command));
    // The prefix is copied out because text is reused as scratch space below.
    std::string line(text, size_t(used));
    if (request.target != 0x03) {
        std::snprintf(text, sizeof text, "  (target %u, not answered)", unsigned{request.target});
        line += text;
    }
    if (addressed(request)) {
        std::snprintf(text, sizeof text, "  addr 0x%08" PRIX32 " len %" PRIu32,
                      le32(request.payload, 0), le32(request.payload, 4));
        return line + text;
    }
    if (!request.payload.empty()) line += "  payload";
    for (size_t i = 0; i < request.payload.size() && i < kShownPayloadBytes; ++i) {
        std::snprintf(text, sizeof text, " %02X", unsigned{request.payload[i]});
        line += text;
    }
    // A 16-byte payload is shown whole; 17 bytes show 16 and the dots.
    if (request.payload.size() > kShownPayloadBytes) line += " ...";
    return line;
}

}  // namespace qhn::mcu_sim
