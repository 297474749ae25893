#include "platform/gdi/ellipse_scan.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kuvix::gdi {

namespace {

__extension__ typedef __int128 Wide;

// Doubled coordinates relative to the centre: X = 2x + 1 - (left + right), likewise Y;
// with A = right - left and B = bottom - top, pixel (x, y) is inside when
// X^2 B^2 + Y^2 A^2 <= A^2 B^2.
bool insideDoubled(std::int64_t x, std::int64_t y, std::int64_t a, std::int64_t b)
{
    constexpr std::int64_t exactLimit = std::int64_t(1) << 30;
    if (a < exactLimit && b < exactLimit) {
        Wide aa = Wide(a) * a;
        Wide bb = Wide(b) * b;
        return Wide(x) * x * bb + Wide(y) * y * aa <= aa * bb;
    }
    double rx = double(x) / double(a);
    double ry = double(y) / double(b);
    return rx * rx + ry * ry <= 1.0;
}

} // namespace

Span ellipseRow(int left, int top, int right, int bottom, int y)
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    Span row{y, 0, 0};
    if (y < top || y >= bottom || left == right)
        return row;
    std::int64_t a = std::int64_t(right) - left;
    std::int64_t b = std::int64_t(bottom) - top;
    std::int64_t doubledY = 2 * std::int64_t(y) + 1 - (std::int64_t(top) + bottom);
    // The largest |X| of the right parity (that of a + 1) inside; estimated, then made exact.
    double ratio = double(doubledY) / double(b);
    double estimate = double(a) * std::sqrt(std::max(0.0, 1.0 - ratio * ratio));
    std::int64_t reach = std::int64_t(std::floor(estimate));
    if (((reach - (a + 1)) % 2 + 2) % 2 != 0)
        --reach;
    while (insideDoubled(reach + 2, doubledY, a, b))
        reach += 2;
    while (reach >= 0 && !insideDoubled(reach, doubledY, a, b))
        reach -= 2;
    if (reach < 0)
        return row;
    std::int64_t sum = std::int64_t(left) + right - 1; // 2x = sum + X
    row.x0 = int((sum - reach) / 2);
    row.x1 = int((sum + reach) / 2 + 1);
    return row;
}

void scanEllipse(int left, int top, int right, int bottom, int outlineWidth, ClipRect clip,
                 std::vector<Span>& fill, std::vector<Span>& outline)
{
    fill.clear();
    outline.clear();
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    if (left == right || top == bottom || clip.empty())
        return;

    // The shrunk ellipse whose interior the pen leaves to the brush.
    std::int64_t inset = std::max(outlineWidth, 1) - 1;
    bool hasInner = outlineWidth > 0 && 2 * inset < std::int64_t(right) - left && 2 * inset < std::int64_t(bottom) - top;
    int innerLeft = int(left + inset);
    int innerTop = int(top + inset);
    int innerRight = int(right - inset);
    int innerBottom = int(bottom - inset);
    auto inner = [&](int y) { return ellipseRow(innerLeft, innerTop, innerRight, innerBottom, y); };

    auto clipped = [&](int y, std::int64_t x0, std::int64_t x1, std::vector<Span>& into) {
        x0 = std::max<std::int64_t>(x0, clip.left);
        x1 = std::min<std::int64_t>(x1, clip.right);
        if (x0 < x1)
            into.push_back(Span{y, int(x0), int(x1)});
    };

    int firstRow = std::max(top, clip.top);
    int endRow = std::min(bottom, clip.bottom);
    for (int y = firstRow; y < endRow; ++y) {
        Span row = ellipseRow(left, top, right, bottom, y);
        if (row.x0 >= row.x1)
            continue;
        if (outlineWidth <= 0) {
            clipped(y, row.x0, row.x1, fill);
            continue;
        }
        std::int64_t interiorLeft = 0;
        std::int64_t interiorRight = 0;
        if (hasInner && y > innerTop && y + 1 < innerBottom) {
            Span here = inner(y);
            Span above = inner(y - 1);
            Span below = inner(y + 1);
            if (here.x0 < here.x1 && above.x0 < above.x1 && below.x0 < below.x1) {
                interiorLeft = std::max({std::int64_t(here.x0) + 1, std::int64_t(above.x0), std::int64_t(below.x0)});
                interiorRight = std::min({std::int64_t(here.x1) - 1, std::int64_t(above.x1), std::int64_t(below.x1)});
                interiorLeft = std::max<std::int64_t>(interiorLeft, row.x0);
                interiorRight = std::min<std::int64_t>(interiorRight, row.x1);
            }
        }
        if (interiorLeft < interiorRight) {
            clipped(y, row.x0, interiorLeft, outline);
            clipped(y, interiorLeft, interiorRight, fill);
            clipped(y, interiorRight, row.x1, outline);
        } else {
            clipped(y, row.x0, row.x1, outline);
        }
    }
}

} // namespace kuvix::gdi
