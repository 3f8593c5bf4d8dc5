#include "gsensor_registers.h"

namespace qhn::device_utility {

namespace {

// Selector items 1 and up address the block from register 29.
constexpr int kBlockOffset = 28;

}  // namespace

const std::array<RegisterRow, kRegisterRowCount>& RegisterRows() {
    // clang-format off
    static const std::array<RegisterRow, kRegisterRowCount> rows{{
        {"0", "00 : DEVID", "DEVID", "R", "Device ID"},
        {"1~28", nullptr, "Reserved", "", "Reserved; do not access"},
        {"29", "29 : THRESH_TAP", "THRESH_TAP", "R/W", "Tap threshold"},
        {"30", "30 : OFSX", "OFSX", "R/W", "X-axis offset"},
        {"31", "31 : OFSY", "OFSY", "R/W", "Y-axis offset"},
        {"32", "32 : OFSZ", "OFSZ", "R/W", "Z-axis offset"},
        {"33", "33 : DUR", "DUR", "R/W", "Tap duration"},
        {"34", "34 : Latent", "Latent", "R/W", "Tap latency"},
        {"35", "35 : Window", "Window", "R/W", "Tap window"},
        {"36", "36 : THRESH_ACT", "THRESH_ACT", "R/W", "Activity threshold"},
        {"37", "37 : THRESH_INACT", "THRESH_INACT", "R/W", "Inactivity threshold"},
        {"38", "38 : TIME_INACT", "TIME_INACT", "R/W", "Inactivity time"},
        {"39", "39 : ACT_INACT_CTL", "ACT_INACT_CTL", "R/W",
         "Axis enable control for activity and inactivity detection"},
        {"40", "40 : THRESH_FF", "THRESH_FF", "R/W", "Free-fall threshold"},
        {"41", "41 : TIME_FF", "TIME_FF", "R/W", "Free-fall time"},
        {"42", "42 : TAP_AXES", "TAP_AXES", "R/W", "Axis control for single tap/double tap"},
        {"43", "43 : ACT_TAP_STATUS", "ACT_TAP_STATUS", "R", "Source of single tap/double tap"},
        {"44", "44 : BW_RATE", "BW_RATE", "R/W", "Data rate and power mode control"},
        {"45", "45 : POWER_CTL", "POWER_CTL", "R/W", "Power-saving features control"},
        {"46", "46 : INT_ENABLE", "INT_ENABLE", "R/W", "Interrupt enable control"},
        {"47", "47 : INT_MAP", "INT_MAP", "R/W", "Interrupt mapping control"},
        {"48", "48 : INT_SOURCE", "INT_SOURCE", "R", "Source of interrupts"},
        {"49", "49 : DATA_FORMAT", "DATA_FORMAT", "R/W", "Data format control"},
        {"50", "50 : DATA_X0", "DATAX0", "R", "X-Axis Data 0"},
        {"51", "51 : DATA_X1", "DATAX1", "R", "X-Axis Data 1"},
        {"52", "52 : DATA_Y0", "DATAY0", "R", "Y-Axis Data 0"},
        {"53", "53 : DATA_Y1", "DATAY1", "R", "Y-Axis Data 1"},
        {"54", "54 : DATA_Z0", "DATAZ0", "R", "Z-Axis Data 0"},
        {"55", "55 : DATA_Z1", "DATAZ1", "R", "Z-Axis Data 1"},
        {"56", "56 : FIFO_CTL", "FIFO_CTL", "R/W", "FIFO control"},
        {"57", "57 : FIFO_STATUS", "FIFO_STATUS", "R", "FIFO status"},
    }};
    // clang-format on
    return rows;
}

std::vector<std::string> RegisterSelectorItems() {
    std::vector<std::string> items;
    for (const RegisterRow& row : RegisterRows()) {
        if (row.selectorItem != nullptr) items.emplace_back(row.selectorItem);
    }
    return items;
}

std::optional<int> RegisterOfSelectorItem(int index) {
    const int itemCount = static_cast<int>(kRegisterRowCount) - 1;
    if (index < 0 || index >= itemCount) return std::nullopt;
    return index == 0 ? 0 : index + kBlockOffset;
}

}  // namespace qhn::device_utility
