#pragma once

#include <memory>

#include "ui/types.h"

namespace qhn::shell {

// The program icon shared by all programs: a chip on a blue tile, 32 x 32 pixels.
std::shared_ptr<const ui::Icon> programIcon();

// The same picture side pixels wide and high, for the desktop's larger icon sizes: each pixel of
// the 32 x 32 picture drawn as a square of pixels (whole squares when side is a multiple of 32).
ui::Icon programIconAt(int side);

}  // namespace qhn::shell
