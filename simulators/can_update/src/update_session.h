#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "can_module.h"
#include "can_update/can_image.h"
#include "step_progress.h"

namespace qhn::can_sim {

// The library side of an update: the connection, the loaded image and the phase of the
// transfer, driving the module. Each operation returns false, changing nothing, when it is
// called in a phase that does not allow it.
class UpdateSession {
  public:
    explicit UpdateSession(CanModule& module) : module_(module) {}

    // Steps of the transfers started from now on; 0 means one step per started KiB.
    void setTransferSteps(int32_t steps) { transferSteps_ = steps; }
    int32_t connectedChannel() const;

    bool connect(int32_t channel, int32_t bitrateCode);
    void disconnect();
    bool loadBinFile(const char* path, char* version, uint32_t versionSize);
    bool enterUpdateModeAndEraseFlash();
    bool updateStart();
    bool update();
    bool isUpdateFinish(int32_t* percent) const;
    bool checkStart();
    bool check();
    bool isCheckFinish(int32_t* percent) const;
    bool updateFinish();

  private:
    // In order: each phase allows more than the one before it.
    enum class Phase { Disconnected, Connected, Erased, Writing, Written, Checking, Checked };

    size_t stepsFor(size_t length) const;

    CanModule& module_;
    Phase phase_ = Phase::Disconnected;
    int32_t channel_ = 0;
    int32_t transferSteps_ = 0;
    size_t steps_ = 0;  // of the transfer under way, for writing and verifying alike
    std::string imagePath_;
    std::optional<CanImage> image_;
    std::vector<uint8_t> reference_;  // the image file as read again for verification
    StepProgress written_;
    StepProgress checked_;
};

}  // namespace qhn::can_sim
