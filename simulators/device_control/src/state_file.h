#pragma once

#include <string>

#include "device_state.h"

namespace qhn::device_sim {

// The environment variable that names a file holding the simulated device's settings across
// runs, so that a script's `set --save` in one process and `get` in the next agree, as on a real
// device. Unset: the device lives inside each process.
inline constexpr const char* kStateFileVariable = "QHN5876_STATE_FILE";

// The settings (running and saved in flash) as lines of text: "<kind> <key> <value>", kinds
// i/t (running integer/text) and si/st (saved), texts in hex so that any byte survives.
std::string settingsText(const DeviceState& state);
// Takes the settings of such a text into the state; false, with the state unchanged, when a line
// is malformed or names no setting.
bool applySettingsText(const std::string& text, DeviceState& state);

// The state file of the environment, if one is named: loaded once, written whenever the
// settings changed.
class StateFile {
  public:
    StateFile();
    // Loads the file into the state when it exists. One that cannot be read or taken is said so
    // on standard error and left alone: the state stays at factory values and is not stored.
    bool load(DeviceState& state);
    // Writes the settings when they differ from what was last loaded or written: into a
    // temporary file beside it, then renamed over it, so a reader never sees half a file.
    void store(const DeviceState& state);

  private:
    std::string path_;
    std::string written_;
};

}  // namespace qhn::device_sim
