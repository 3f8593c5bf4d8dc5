#pragma once

#include <string>

#include "ui/types.h"

namespace qhn::shell {

// The icon as the bytes of a PNG file: 8-bit red, green, blue and alpha, not premultiplied (the
// desktop's icon themes take the programs' icon in this form). The image data is stored
// without compression: the icons are small and the writer stays a few lines.
std::string pngFileBytes(const ui::Icon& icon);

}  // namespace qhn::shell
