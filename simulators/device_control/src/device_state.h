#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qhn::device_sim {

// Every value of the simulated device by key, with the copy of the settings saved in flash.
class DeviceState {
  public:
    DeviceState();

    // Factory values everywhere, and the factory settings as the saved ones.
    void factoryReset();
    // Copies the current settings to flash; restoreSaved() brings them back (a power cycle).
    void save();
    void restoreSaved();

    std::optional<int32_t> integer(const std::string& key) const;
    std::optional<std::string> text(const std::string& key) const;
    // Raw writes for the control API: any value, no range check; false for an unknown key.
    bool setInteger(const std::string& key, int32_t value);
    bool setText(const std::string& key, std::string text);

    // Writes as a setter does: all or nothing. Each key must be a setting (or the RTC time)
    // and each value in its field's range or rule; otherwise nothing changes.
    bool applyIntegers(const std::vector<std::pair<std::string, int32_t>>& values);
    bool applyTexts(const std::vector<std::pair<std::string, std::string>>& texts);

    // The settings, running and saved, for the state file.
    using IntegerSettings = std::map<std::string, int32_t>;
    using TextSettings = std::map<std::string, std::string>;
    struct Settings {
        IntegerSettings integers;
        TextSettings texts;
        IntegerSettings savedIntegers;
        TextSettings savedTexts;
    };
    Settings settings() const;
    // Takes every value of `settings` whose key is a setting; false, with nothing changed, when
    // one is not.
    bool restoreSettings(const Settings& settings);

  private:
    std::map<std::string, int32_t> integers_;
    std::map<std::string, std::string> texts_;
    std::map<std::string, int32_t> savedIntegers_;
    std::map<std::string, std::string> savedTexts_;
};

}  // namespace qhn::device_sim
