#include "state_file.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "files/text_file.h"

namespace qhn::device_sim {

namespace {

std::string hex(const std::string& text) {
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    for (const unsigned char c : text) {
        out += kDigits[c >> 4];
        out += kDigits[c & 0x0f];
    }
    return out;
}

bool unhex(const std::string& digits, std::string& text) {
    if (digits.size() % 2 != 0) return false;
    const auto value = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    text.clear();
    for (size_t i = 0; i < digits.size(); i += 2) {
        const int high = value(digits[i]);
        const int low = value(digits[i + 1]);
        if (high < 0 || low < 0) return false;
        text += static_cast<char>(high << 4 | low);
    }
    return true;
}

bool parseInteger(const std::string& digits, int32_t& value) {
    char* end = nullptr;
    const long long parsed = std::strtoll(digits.c_str(), &end, 10);
    if (digits.empty() || *end != '\0' || parsed < INT32_MIN || parsed > INT32_MAX) return false;
    value = static_cast<int32_t>(parsed);
    return true;
}

}  // namespace

std::string settingsText(const DeviceState& state) {
    const DeviceState::Settings settings = state.settings();
    std::string text;
    for (const auto& [kind, integers] :
         {std::pair{"i", &settings.integers}, std::pair{"si", &settings.savedIntegers}}) {
        for (const auto& [key, value] : *integers) {
            text += std::string(kind) + " " + key + " " + std::to_string(value) + "\n";
        }
    }
    for (const auto& [kind, texts] :
         {std::pair{"t", &settings.texts}, std::pair{"st", &settings.savedTexts}}) {
        for (const auto& [key, value] : *texts) {
            text += std::string(kind) + " " + key + " " + hex(value) + "\n";
        }
    }
    return text;
}

bool applySettingsText(const std::string& text, DeviceState& state) {
    DeviceState::Settings settings;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string kind, key, value, extra;
        if (!(fields >> kind >> key) || (fields >> value && fields >> extra)) return false;
        if (kind == "i" || kind == "si") {
            int32_t number = 0;
            if (!parseInteger(value, number)) return false;
            (kind == "i" ? settings.integers : settings.savedIntegers)[key] = number;
        } else if (kind == "t" || kind == "st") {
            std::string decoded;
            if (!unhex(value, decoded)) return false;
            (kind == "t" ? settings.texts : settings.savedTexts)[key] = decoded;
        } else {
            return false;
        }
    }
    return state.restoreSettings(settings);
}

StateFile::StateFile() {
    const char* path = std::getenv(kStateFileVariable);
    if (path != nullptr) path_ = path;
}

bool StateFile::load(DeviceState& state) {
    if (path_.empty()) return true;
    // A file not made yet is a device at its factory values.
    std::error_code absent;
    if (!std::filesystem::exists(path_, absent)) return true;
    std::string text;
    const std::string error = files::readTextFile(path_, text);
    if (!error.empty() || !applySettingsText(text, state)) {
        std::fprintf(stderr,
                     "QHN5876 stand-in: the state file %s cannot be taken (%s); the device starts "
                     "at its factory values and the file is left as it is\n",
                     path_.c_str(), error.empty() ? "a line is not a setting" : error.c_str());
        path_.clear();
        return false;
    }
    written_ = settingsText(state);
    return true;
}

void StateFile::store(const DeviceState& state) {
    if (path_.empty()) return;
    const std::string text = settingsText(state);
    if (text == written_) return;
    const std::string error = files::replaceTextFile(path_, text, files::FileAccess::kShared);
    if (error.empty()) {
        written_ = text;
    } else {
        std::fprintf(stderr, "QHN5876 stand-in: the state file %s cannot be written: %s\n",
                     path_.c_str(), error.c_str());
    }
}

}  // namespace qhn::device_sim
