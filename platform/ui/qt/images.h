#pragma once

#include <QIcon>
#include <QImage>
#include <memory>

#include "ui/types.h"

namespace qhn::ui::qt {

QImage toImage(const Icon& icon);
// A window icon from the dialog's large and small icons (either may be missing).
QIcon toWindowIcon(const std::shared_ptr<const Icon>& big,
                   const std::shared_ptr<const Icon>& small);

}  // namespace qhn::ui::qt
