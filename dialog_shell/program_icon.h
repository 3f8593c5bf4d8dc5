#pragma once

#include <memory>

#include "ui/types.h"

namespace qhn::shell {

// The program icon shared by all programs: a chip on a blue tile, 32 x 32 pixels.
std::shared_ptr<const ui::Icon> programIcon();

}  // namespace qhn::shell
