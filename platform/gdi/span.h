#pragma once

namespace kuvix::gdi {

// A half-open rectangle of pixels, left and top inclusive, right and bottom exclusive.
struct ClipRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool empty() const { return right <= left || bottom <= top; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// A run of pixels on row y from x0 up to, not including, x1. Scan converters emit these;
// a canvas or the editor decides what to paint into them.
struct Span {
    int y = 0;
    int x0 = 0;
    int x1 = 0;

    friend constexpr bool operator==(const Span&, const Span&) = default;
};

} // namespace kuvix::gdi
