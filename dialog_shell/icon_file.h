#pragma once

#include <string>

#include "ui/types.h"

namespace qhn::shell {

// The icon as the bytes of a Windows .ico file holding one 32-bit image with its alpha
// channel (the file the programs' resource scripts take as their icon).
std::string icoFileBytes(const ui::Icon& icon);

}  // namespace qhn::shell
