/*
 * Turns an ellipse into horizontal pixel spans, row by row, and divides them between pen and
 * brush. A floating-point square root only estimates the half-width of a row; an integer test then
 * corrects it, so rows are exact for sides below 2^30. The split compares three successive rows of
 * a smaller inner ellipse to find the interior, and cuts spans to the clip last.
 */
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
    // Below 2^15 every product fits 64 bits; up to 2^30 it needs 128.
    constexpr std::int64_t narrowLimit = std::int64_t(1) << 15;
    constexpr std::int64_t exactLimit = std::int64_t(1) << 30;
    if (a < narrowLimit && b < narrowLimit)
        return x * x * (b * b) + y * y * (a * a) <= (a * a) * (b * b);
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
    // The added 2 keeps the remainder non-negative when reach is below a + 1; an estimate of 0 can
    // become -1 here.
    if (((reach - (a + 1)) % 2 + 2) % 2 != 0)
        --reach;
    // Steps of 2 keep the parity while raising an estimate that is too low; the next loop lowers
    // one that is too high.
    while (insideDoubled(reach + 2, doubledY, a, b))
        reach += 2;
    while (reach >= 0 && !insideDoubled(reach, doubledY, a, b))
        reach -= 2;
    // No pixel centre fits: the first row of a 2 x 10 ellipse is empty, since X = 1, Y = -9 gives
    // 424 > 400.
    if (reach < 0)
        return row;
    std::int64_t sum = std::int64_t(left) + right - 1; // 2x = sum + X
    // sum and reach have equal parity, so both halves are exact, even when negative. In a 4 x 4
    // box at the origin, row 0 has sum 3 and reach 1, giving x0 = 1 and x1 = 3.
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
    // The inset must leave something in both directions: a 10 x 10 box and a pen of 3 give inset 2
    // and a 6 x 6 inner box.
    bool hasInner = outlineWidth > 0 && 2 * inset < std::int64_t(right) - left && 2 * inset < std::int64_t(bottom) - top;
    int innerLeft = int(left + inset);
    int innerTop = int(top + inset);
    int innerRight = int(right - inset);
    int innerBottom = int(bottom - inset);
    auto inner = [&](int y) {
        if (!hasInner || y < innerTop || y >= innerBottom)
            return Span{y, 0, 0};
        return ellipseRow(innerLeft, innerTop, innerRight, innerBottom, y);
    };

    auto clipped = [&](int y, std::int64_t x0, std::int64_t x1, std::vector<Span>& into) {
        x0 = std::max<std::int64_t>(x0, clip.left);
        x1 = std::min<std::int64_t>(x1, clip.right);
        if (x0 < x1)
            into.push_back(Span{y, int(x0), int(x1)});
    };
    auto nonEmpty = [](const Span& span) { return span.x0 < span.x1; };

    int firstRow = std::max(top, clip.top);
    int endRow = std::min(bottom, clip.bottom);
    // The inner rows above, at and below the current one, rolled forward row by row.
    Span above{}, here{}, below{};
    if (outlineWidth > 0 && firstRow < endRow) {
        // Taken even when this row lies above the clip, so that the clip edge is not mistaken for
        // the ellipse's edge.
        above = inner(firstRow - 1);
        here = inner(firstRow);
    }
    for (int y = firstRow; y < endRow; ++y) {
        if (outlineWidth > 0) {
            below = inner(y + 1);
        }
        // With no inset the inner and outer ellipses coincide, so the row is already known.
        Span row = outlineWidth > 0 && inset == 0 ? here : ellipseRow(left, top, right, bottom, y);
        if (nonEmpty(row)) {
            if (outlineWidth <= 0) {
                clipped(y, row.x0, row.x1, fill);
            } else {
                std::int64_t interiorLeft = 0;
                std::int64_t interiorRight = 0;
                if (nonEmpty(here) && nonEmpty(above) && nonEmpty(below)) {
                    // An interior pixel has all four neighbours in the inner ellipse; + 1 and - 1
                    // account for left and right. In a 4 x 4 box with a pen of 1, row 1 spans 0 to
                    // 4 and row 0 spans 1 to 3, so row 1 fills columns 1 and 2.
                    interiorLeft = std::max({std::int64_t(here.x0) + 1, std::int64_t(above.x0), std::int64_t(below.x0),
                                             std::int64_t(row.x0)});
                    interiorRight = std::min({std::int64_t(here.x1) - 1, std::int64_t(above.x1), std::int64_t(below.x1),
                                              std::int64_t(row.x1)});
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
        above = here;
        here = below;
    }
}

} // namespace kuvix::gdi
