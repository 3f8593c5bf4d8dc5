#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

#include "ui/types.h"

namespace qhn::ui::win32 {

struct IconDeleter {
    void operator()(HICON icon) const { DestroyIcon(icon); }
};
using IconHandle = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;

// An icon of the picture's ARGB pixels with their alpha; empty when the picture is.
IconHandle createIcon(const Icon& picture);

}  // namespace qhn::ui::win32
