// Proof that the frame reader fuzzer sees a one-byte overrun of the reader's buffers: the same
// harness, but the last byte of each receive buffer is poisoned as if the buffer were one byte
// short. A reader that fills its buffer to the end then writes one byte past what it may use,
// exactly as an off-by-one bound would, and AddressSanitizer must stop the fuzzer with a
// heap-buffer-overflow (or use-after-poison) report. scripts/fuzz.sh expects that crash.
#include <sanitizer/asan_interface.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "frame_feed.h"
#include "mcu_protocol/frame_codec.h"

namespace {

// Array allocations of the receive-buffer size made while a reader is being constructed.
bool capturing = false;
std::vector<uint8_t*> captured;

}  // namespace

void* operator new[](std::size_t size) {
    void* memory = std::malloc(size);
    if (memory == nullptr) throw std::bad_alloc();
    if (capturing && size == qhn::mcu::kMaxBodyBytes) {
        captured.push_back(static_cast<uint8_t*>(memory));
    }
    return memory;
}

void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qhn::fuzz::silenceTrace();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    captured.clear();
    capturing = true;
    qhn::mcu::FrameReader reader([](uint32_t) {});
    capturing = false;
    if (captured.size() != 2) std::abort();  // the reader no longer has its two buffers
    for (uint8_t* buffer : captured) {
        ASAN_POISON_MEMORY_REGION(buffer + qhn::mcu::kMaxBodyBytes - 1, 1);
    }
    qhn::fuzz::readFrames(reader, data, size, [](const qhn::mcu::FrameFields&) {});
    for (uint8_t* buffer : captured) {
        ASAN_UNPOISON_MEMORY_REGION(buffer + qhn::mcu::kMaxBodyBytes - 1, 1);
    }
    return 0;
}
