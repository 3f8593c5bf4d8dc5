#include "bootloader_commands.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "mcu_protocol/bootloader_constants.h"

namespace qhn::mcu {

namespace {

constexpr size_t kMaxWriteData = 4096;
// Bytes each flash read asks for.
constexpr uint32_t kFlashReadLength = 1024;

struct FixedAction {
    Command command;
    std::string_view payload;
};

constexpr FixedAction kFixedActions[] = {
    {Command::kEnterUpdateMode, {}}, {Command::kGuardWord, kGuardWord},
    {Command::kFlashErase, {}},      {Command::kFinish, kFinishPattern},
    {Command::kReboot, {}},
};

// Reply offsets and copied lengths of the information query's five text fields.
struct TextField {
    size_t offset;
    size_t length;
};
// The last field ends at 48 + 16 = 64, which is kInformationBytes, so the copies stay within what
// the response slot keeps.
constexpr TextField kInformationFields[] = {{0, 8}, {8, 8}, {16, 16}, {32, 16}, {48, 16}};
constexpr size_t kTextCopied = 16;

// Lowest byte first: 1024 (0x400) is appended as 00 04 00 00.
void putLittleEndian(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// The destination needs room for length + 1 characters, because the zero goes after the copied
// bytes.
void copyText(char* out, const uint8_t* from, size_t length) {
    std::memcpy(out, from, length);
    out[length] = '\0';
}

}  // namespace

int32_t BootloaderCommands::queryUpdateMode(int32_t* mode) {
    return query(Command::kUpdateModeQuery, nullptr, 0, mode != nullptr,
                 [mode](const SlotReply& reply) { *mode = reply.bytes[0]; });
}

int32_t BootloaderCommands::queryInformation(char* field1, char* field2, char* field3, char* field4,
                                             char* field5) {
    char* const fields[] = {field1, field2, field3, field4, field5};
    const bool present = std::all_of(std::begin(fields), std::end(fields),
                                     [](const char* field) { return field != nullptr; });
    return query(Command::kInformationQuery, nullptr, 0, present,
                 [&fields](const SlotReply& reply) {
                     for (size_t i = 0; i < std::size(fields); ++i) {
                         copyText(fields[i], reply.bytes.data() + kInformationFields[i].offset,
                                  kInformationFields[i].length);
                     }
                 });
}

int32_t BootloaderCommands::queryText(char* text) {
    return query(Command::kTextQuery, nullptr, 0, text != nullptr, [text](const SlotReply& reply) {
        copyText(text, reply.bytes.data(), kTextCopied);
    });
}

int32_t BootloaderCommands::readFlash(uint32_t address, uint8_t* data) {
    std::vector<uint8_t> payload;
    putLittleEndian(payload, address);
    putLittleEndian(payload, kFlashReadLength);
    return query(Command::kFlashRead, payload.data(), payload.size(), data != nullptr,
                 [data](const SlotReply& reply) {
                     const size_t count = reply.length - kFlashReadWordBytes;
                     std::copy_n(reply.bytes.begin() + kFlashReadWordBytes,
                                 std::min(count, kFlashReadDataBytes), data);
                 });
}

int32_t BootloaderCommands::queryFinishStatus(uint8_t* status) {
    return query(Command::kFinishStatusQuery, nullptr, 0, status != nullptr,
                 [status](const SlotReply& reply) { *status = reply.bytes[0]; });
}

int32_t BootloaderCommands::writeFlash(uint32_t address, const uint8_t* data, uint32_t count) {
    std::vector<uint8_t> payload;
    putLittleEndian(payload, address);
    putLittleEndian(payload, count);
    if (data != nullptr) {
        payload.insert(payload.end(), data, data + std::min<size_t>(count, kMaxWriteData));
    }
    return link_.exchange(
        {Command::kFlashWrite, payload.data(), payload.size(), data != nullptr, timeouts_.replyMs});
}

int32_t BootloaderCommands::action(Command command) {
    const FixedAction& fixed =
        *std::find_if(std::begin(kFixedActions), std::end(kFixedActions),
                      [command](const FixedAction& entry) { return entry.command == command; });
    const uint32_t timeout =
        command == Command::kFlashErase ? timeouts_.eraseMs : timeouts_.replyMs;
    const auto* payload = reinterpret_cast<const uint8_t*>(fixed.payload.data());
    return link_.exchange({command, payload, fixed.payload.size(), true, timeout});
}

int32_t BootloaderCommands::query(Command command, const uint8_t* payload, size_t payloadSize,
                                  bool pointersPresent, const ReplyCopier& copy) {
    return link_.exchange({command, payload, payloadSize, pointersPresent, timeouts_.replyMs},
                          copy);
}

}  // namespace qhn::mcu
