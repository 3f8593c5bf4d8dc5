#include "program_icon.h"

namespace qhn::shell {

namespace {

constexpr int kSide = 32;
constexpr uint32_t kTile = 0xFF1F4E8Cu;
constexpr uint32_t kChip = 0xFF20242Au;
constexpr uint32_t kPin = 0xFFD8DCE0u;
constexpr uint32_t kMark = 0xFFF2B134u;

uint32_t pixelAt(int x, int y) {
    const bool inChip = x >= 9 && x < 23 && y >= 9 && y < 23;
    const bool pinRow = (y >= 5 && y < 9) || (y >= 23 && y < 27);
    const bool pinColumn = (x >= 5 && x < 9) || (x >= 23 && x < 27);
    // Pins fall on multiples of three along each side of the chip: 9, 12, 15, 18 and 21. The
    // corners, where neither coordinate is within 9 to 22, stay tile.
    const bool pinSlot = ((x >= 9 && x < 23) && x % 3 == 0) || ((y >= 9 && y < 23) && y % 3 == 0);
    if (inChip) return (x >= 11 && x < 14 && y >= 11 && y < 14) ? kMark : kChip;
    if ((pinRow || pinColumn) && pinSlot) return kPin;
    return kTile;
}

}  // namespace

std::shared_ptr<const ui::Icon> programIcon() {
    static const auto icon = std::make_shared<const ui::Icon>(programIconAt(kSide));
    return icon;
}

ui::Icon programIconAt(int side) {
    ui::Icon icon;
    icon.width = side;
    icon.height = side;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x)
            icon.argb.push_back(pixelAt(x * kSide / side, y * kSide / side));
    }
    return icon;
}

}  // namespace qhn::shell
