/*
 * Rasterises line segments with integer arithmetic, clipping them before any pixel is visited.
 * clipLine is the base: it yields a LineRun with a start pixel, a count and an error term, which
 * forEachLinePixel then steps through. shortLine tabulates such a run for small offsets, while
 * scanThickLine sweeps a round nib along one and merges the result into row spans. The caller's
 * ThickLineScratch only lends storage; its contents are rewritten before they are read.
 */
#include "platform/gdi/line_scan.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

namespace kuvix::gdi {

namespace {

// Wide enough for products of two coordinate differences of full int range.
__extension__ typedef __int128 Wide;

// Division truncates towards zero, already the ceiling for a negative numerator (-7 / 2 gives -3),
// so only a positive one with a remainder is bumped (7 / 2 gives 3, then 4).
Wide ceilDivide(Wide numerator, Wide denominator) // denominator > 0
{
    Wide quotient = numerator / denominator;
    if (numerator % denominator != 0 && numerator > 0)
        ++quotient;
    return quotient;
}

} // namespace

// Solves for the first and last step numbers inside the clip, then computes position and error
// term at the first directly. An early return may leave other fields set, but count stays 0.
LineRun clipLine(Point from, Point to, ClipRect clip)
{
    LineRun run;
    if (clip.empty())
        return run;
    // Both ends beyond the same edge: nothing to see, and nothing to compute.
    if ((from.x < clip.left && to.x < clip.left) || (from.x >= clip.right && to.x >= clip.right) ||
        (from.y < clip.top && to.y < clip.top) || (from.y >= clip.bottom && to.y >= clip.bottom))
        return run;

    std::int64_t dx = std::int64_t(to.x) - from.x;
    std::int64_t dy = std::int64_t(to.y) - from.y;
    std::int64_t adx = std::llabs(dx);
    std::int64_t ady = std::llabs(dy);
    run.xMajor = adx >= ady;
    std::int64_t major = run.xMajor ? adx : ady;
    std::int64_t minor = run.xMajor ? ady : adx;
    if (major == 0)
        return run; // a zero-length LineTo paints nothing
    run.majorStep = (run.xMajor ? dx : dy) < 0 ? -1 : 1;
    run.minorStep = (run.xMajor ? dy : dx) < 0 ? -1 : 1;
    run.increment = 2 * minor;
    run.modulus = 2 * major;

    std::int64_t majorStart = run.xMajor ? from.x : from.y;
    std::int64_t minorStart = run.xMajor ? from.y : from.x;
    std::int64_t majorLow = run.xMajor ? clip.left : clip.top;
    std::int64_t majorHigh = (run.xMajor ? clip.right : clip.bottom) - 1;
    std::int64_t minorLow = run.xMajor ? clip.top : clip.left;
    std::int64_t minorHigh = (run.xMajor ? clip.bottom : clip.right) - 1;

    Wide first = 0;
    Wide last = major - 1;
    // With both ends in the rectangle every step between is too, so the range needs no cutting and
    // the 128-bit divisions are skipped.
    bool inside = from.x >= clip.left && from.x < clip.right && from.y >= clip.top && from.y < clip.bottom &&
                  to.x >= clip.left && to.x < clip.right && to.y >= clip.top && to.y < clip.bottom;
    if (!inside) {
        // Steps whose major coordinate lies inside the clip.
        if (run.majorStep > 0) {
            first = std::max<Wide>(first, majorLow - majorStart);
            last = std::min<Wide>(last, majorHigh - majorStart);
        } else {
            // Walking backwards, step i sits at majorStart - i, so the high edge bounds the first
            // step.
            first = std::max<Wide>(first, majorStart - majorHigh);
            last = std::min<Wide>(last, majorStart - majorLow);
        }
        // Steps whose minor offset m(i) = floor((2 i minor + major - 1) / (2 major)) lies
        // in [low, high]; m is non-decreasing, so each bound cuts the range once.
        Wide low = run.minorStep > 0 ? minorLow - minorStart : minorStart - minorHigh;
        Wide high = run.minorStep > 0 ? minorHigh - minorStart : minorStart - minorLow;
        // The offset starts at 0 and never falls, so a negative high is out of reach; with minor 0
        // it never rises to a positive low either.
        if (high < 0 || (minor == 0 && low > 0))
            return run;
        if (minor > 0) {
            // The last step is one before m first reaches high + 1. For major 5 and minor 2 the
            // offsets run 0, 0, 1, 1, 2: low = 1 gives ceil(6 / 4) = 2, and high = 1 gives ceil(16
            // / 4) - 1 = 3.
            if (low > 0)
                first = std::max(first, ceilDivide(Wide(2) * major * low - major + 1, Wide(2) * minor));
            last = std::min(last, ceilDivide(Wide(2) * major * (high + 1) - major + 1, Wide(2) * minor) - 1);
        }
        if (first > last)
            return run;
    }

    std::int64_t minorOffset = 0;
    // Starting at major - 1 rather than major sends an exact half towards the start: for major 2
    // and minor 1, step 1 gives (2 + 1) / 4 = 0.
    run.remainder = major - 1;
    if (first > 0) {
        // This is the state stepping from the unclipped start would have reached, so clipping
        // never shifts the visible pixels.
        Wide numerator = Wide(2) * first * minor + major - 1;
        minorOffset = std::int64_t(numerator / run.modulus);
        run.remainder = std::int64_t(numerator % run.modulus);
    }
    std::int64_t majorAt = majorStart + run.majorStep * std::int64_t(first);
    std::int64_t minorAt = minorStart + run.minorStep * minorOffset;
    run.x = int(run.xMajor ? majorAt : minorAt);
    run.y = int(run.xMajor ? minorAt : majorAt);
    run.count = int(last - first + 1);
    run.firstStep = int(first);
    return run;
}

ShortLine shortLine(int dx, int dy)
{
    assert(std::abs(dx) <= shortLineReach && std::abs(dy) <= shortLineReach);
    ShortLine line;
    // Right and bottom are exclusive, hence the + 1 that keeps an end at +shortLineReach inside.
    const LineRun run = clipLine(Point{0, 0}, Point{dx, dy}, ClipRect{-shortLineReach, -shortLineReach,
                                                                      shortLineReach + 1, shortLineReach + 1});
    forEachLinePixel(run, [&](int x, int y) { line.steps[line.count++] = Point{x, y}; });
    return line;
}

// Works in three passes: the nib's extent on each of its rows, the outermost path pixels on each
// path row, then for each output row the union of the nib rows landing there.
void scanThickLine(Point from, Point to, int width, ClipRect clip, ThickLineScratch& scratch,
                   std::vector<Span>& spans)
{
    spans.clear();
    if (clip.empty() || width < 1)
        return;
    // The nib covers offsets -before..after around a path pixel; for an even width its
    // centre lies half a pixel right of and below the path pixel.
    int before = (width - 1) / 2;
    int after = width / 2;
    scratch.nibLeft.resize(std::size_t(width));
    scratch.nibRight.resize(std::size_t(width));
    for (int v = -before; v <= after; ++v) {
        // Doubled coordinates relative to the nib centre: inside when U^2 + V^2 <= width^2.
        std::int64_t doubledV = 2 * v - (after - before);
        // Inverted bounds mark a nib row that covers nothing. For width 4 the doubled offsets are
        // -3, -1, 1, 3; in row v = -1, 9 + 9 exceeds 16 but 9 + 1 does not, leaving columns 0 to
        // 1.
        int left = after + 1;
        int right = -before - 1;
        for (int u = -before; u <= after; ++u) {
            std::int64_t doubledU = 2 * u - (after - before);
            if (doubledU * doubledU + doubledV * doubledV <= std::int64_t(width) * width) {
                left = std::min(left, u);
                right = std::max(right, u);
            }
        }
        scratch.nibLeft[std::size_t(v + before)] = left;
        scratch.nibRight[std::size_t(v + before)] = right;
    }

    // Path pixels that can reach the clip: the clip grown by the nib on every side.
    int reach = std::max(before, after);
    ClipRect grown{clip.left - reach, clip.top - reach, clip.right + reach, clip.bottom + reach};
    LineRun run = clipLine(from, to, grown);
    if (run.count == 0)
        return;
    int rows = grown.bottom - grown.top;
    constexpr int none = 0;
    scratch.rowMinimum.assign(std::size_t(rows), none);
    scratch.rowMaximum.assign(std::size_t(rows), none - 1);
    forEachLinePixel(run, [&](int x, int y) {
        // In range because the run was clipped to grown.
        std::size_t row = std::size_t(y - grown.top);
        // x - grown.left + 1 is positive, so 0 can stand for an empty row.
        int shifted = x - grown.left + 1;
        if (scratch.rowMinimum[row] == none || shifted < scratch.rowMinimum[row])
            scratch.rowMinimum[row] = shifted;
        scratch.rowMaximum[row] = std::max(scratch.rowMaximum[row], shifted);
    });

    for (int y = clip.top; y < clip.bottom; ++y) {
        int spanLeft = 0;
        int spanRight = -1;
        bool any = false;
        for (int v = -before; v <= after; ++v) {
            // Nib row v stamped on path row y - v lands on output row y.
            int pathRow = y - v - grown.top;
            if (pathRow < 0 || pathRow >= rows || scratch.rowMinimum[std::size_t(pathRow)] == none)
                continue;
            int nibLeft = scratch.nibLeft[std::size_t(v + before)];
            int nibRight = scratch.nibRight[std::size_t(v + before)];
            if (nibLeft > nibRight)
                continue;
            int left = scratch.rowMinimum[std::size_t(pathRow)] - 1 + grown.left + nibLeft;
            int right = scratch.rowMaximum[std::size_t(pathRow)] - 1 + grown.left + nibRight;
            if (!any) {
                spanLeft = left;
                spanRight = right;
                any = true;
            } else {
                spanLeft = std::min(spanLeft, left);
                spanRight = std::max(spanRight, right);
            }
        }
        if (!any)
            continue;
        int x0 = std::max(spanLeft, clip.left);
        // spanRight is inclusive and x1 exclusive; a span wholly beside the clip ends up with x0
        // >= x1 and is dropped.
        int x1 = std::min(spanRight + 1, clip.right);
        if (x0 < x1)
            spans.push_back(Span{y, x0, x1});
    }
}

} // namespace kuvix::gdi
