#pragma once
#include "platform/gdi/canvas.h"

namespace kuvix::win {

using gdi::Point;

struct Size {
    int width = 0;
    int height = 0;

    friend constexpr bool operator==(Size, Size) = default;
};

// A rectangle as the window calls take it: left, top, width and height in pixels.
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend constexpr bool operator==(Rect, Rect) = default;
};

} // namespace kuvix::win
