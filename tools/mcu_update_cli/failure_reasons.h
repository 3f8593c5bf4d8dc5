#pragma once

#include <cstdint>
#include <string>

namespace qhn::cli {

// The library call that failed, for choosing the reason text of its status.
enum class Call {
    kConnect,
    kLoad,
    kEraseFlash,
    kStart,
    kWriteBlock,
    kCheckStart,
    kCheckBlock,
    kFinish,
    kReboot
};

// One line naming what failed and why, from the call and its status.
std::string failureReason(Call call, int32_t status);

}  // namespace qhn::cli
