/*
 * Converts the framework's ARGB icons to Qt images and window icons.
 */
#include "qt/images.h"

#include <QPixmap>

namespace qhn::ui::qt {

QImage toImage(const Icon& icon) {
    // The cast widens the product before it is computed, so large sizes do not overflow int. Too
    // few pixels give a null image.
    if (icon.width <= 0 || icon.height <= 0 ||
        icon.argb.size() < static_cast<std::size_t>(icon.width) * icon.height) {
        return {};
    }
    QImage image(icon.width, icon.height, QImage::Format_ARGB32);
    for (int y = 0; y < icon.height; ++y) {
        for (int x = 0; x < icon.width; ++x) {
            // Pixels lie row by row: at width 16, x 3 and y 2 read index 35.
            image.setPixel(x, y, icon.argb[static_cast<std::size_t>(y) * icon.width + x]);
        }
    }
    return image;
}

QIcon toWindowIcon(const std::shared_ptr<const Icon>& big,
                   const std::shared_ptr<const Icon>& small) {
    QIcon result;
    for (const auto& icon : {big, small}) {
        if (icon) result.addPixmap(QPixmap::fromImage(toImage(*icon)));
    }
    return result;
}

}  // namespace qhn::ui::qt
