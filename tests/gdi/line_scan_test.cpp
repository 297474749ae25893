#include "platform/gdi/line_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace kuvix::gdi {

void PrintTo(const Span& span, std::ostream* out)
{
    *out << "row " << span.y << " [" << span.x0 << ", " << span.x1 << ")";
}

namespace {

using Pixels = std::vector<std::pair<int, int>>;

// The textbook integer Bresenham, stepping from the start pixel and never clipping:
// the slow reference the arithmetic clipping must agree with.
Pixels referenceLine(Point from, Point to)
{
    Pixels pixels;
    long long dx = std::llabs(static_cast<long long>(to.x) - from.x);
    long long dy = std::llabs(static_cast<long long>(to.y) - from.y);
    int sx = to.x < from.x ? -1 : 1;
    int sy = to.y < from.y ? -1 : 1;
    long long x = from.x;
    long long y = from.y;
    if (dx >= dy) {
        long long decision = 2 * dy - dx;
        for (long long i = 0; i < dx; ++i) {
            pixels.emplace_back(int(x), int(y));
            if (decision > 0) {
                y += sy;
                decision -= 2 * dx;
            }
            decision += 2 * dy;
            x += sx;
        }
    } else {
        long long decision = 2 * dx - dy;
        for (long long i = 0; i < dy; ++i) {
            pixels.emplace_back(int(x), int(y));
            if (decision > 0) {
                x += sx;
                decision -= 2 * dy;
            }
            decision += 2 * dx;
            y += sy;
        }
    }
    return pixels;
}

Pixels clippedReference(Point from, Point to, ClipRect clip)
{
    Pixels all = referenceLine(from, to);
    Pixels inside;
    std::copy_if(all.begin(), all.end(), std::back_inserter(inside),
                 [&](const auto& p) { return clip.contains(p.first, p.second); });
    return inside;
}

Pixels runPixels(Point from, Point to, ClipRect clip)
{
    Pixels pixels;
    forEachLinePixel(clipLine(from, to, clip), [&](int x, int y) { pixels.emplace_back(x, y); });
    return pixels;
}

struct LineCase {
    Point from;
    Point to;
};

std::ostream& operator<<(std::ostream& out, const LineCase& c)
{
    return out << "(" << c.from.x << "," << c.from.y << ")->(" << c.to.x << "," << c.to.y << ")";
}

// Every octant, both directions of its boundary diagonals and axes, and the exact-half
// slopes where the rounding rule shows.
TEST(LineScan, MatchesReferenceInEveryOctant)
{
    const ClipRect clip{0, 0, 64, 64};
    const Point centre{32, 32};
    const Point ends[] = {{45, 36}, {36, 45}, {28, 45}, {19, 36}, {19, 28}, {28, 19}, {36, 19}, {45, 28},
                          {44, 32}, {32, 44}, {20, 32}, {32, 20}, {44, 44}, {20, 20}, {44, 20}, {20, 44},
                          {36, 34}, {34, 36}, {28, 30}, {30, 28}};
    for (Point end : ends) {
        LineCase c{centre, end};
        EXPECT_EQ(runPixels(c.from, c.to, clip), referenceLine(c.from, c.to)) << c;
        LineCase back{end, centre};
        EXPECT_EQ(runPixels(back.from, back.to, clip), referenceLine(back.from, back.to)) << back;
    }
}

TEST(LineScan, LeavesTheEndPixelAndDrawsNothingForZeroLength)
{
    Pixels pixels = runPixels({2, 3}, {6, 3}, ClipRect{0, 0, 10, 10});
    EXPECT_EQ(pixels, (Pixels{{2, 3}, {3, 3}, {4, 3}, {5, 3}}));
    EXPECT_TRUE(runPixels({4, 4}, {4, 4}, ClipRect{0, 0, 10, 10}).empty());
    EXPECT_EQ(runPixels({4, 4}, {5, 5}, ClipRect{0, 0, 10, 10}), (Pixels{{4, 4}}));
}

// Random lines with ends inside, outside and across a small clip, against the
// reference filtered pixel by pixel: entry and exit points must fall on the same path.
TEST(LineScan, ClippingKeepsThePathOfTheWholeLine)
{
    const ClipRect clip{5, 7, 69, 55};
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> coordinate(-60, 130);
    for (int n = 0; n < 5000; ++n) {
        LineCase c{{coordinate(random), coordinate(random)}, {coordinate(random), coordinate(random)}};
        ASSERT_EQ(runPixels(c.from, c.to, clip), clippedReference(c.from, c.to, clip)) << c;
    }
}

TEST(LineScan, FarCoordinatesClipWithoutStepping)
{
    const ClipRect clip{0, 0, 1280, 1024};
    const LineCase cases[] = {
        {{-32767, -32767}, {32767, 32767}}, {{32767, -30000}, {-32767, 20000}}, {{-32767, 500}, {32767, 501}},
        {{640, -32767}, {641, 32767}},      {{-32767, 1023}, {32767, 1023}},    {{100, 100}, {32767, -32767}},
        {{-32767, -32767}, {-1, 1500}},     {{1279, 0}, {-32767, 32767}},
    };
    for (const LineCase& c : cases)
        EXPECT_EQ(runPixels(c.from, c.to, clip), clippedReference(c.from, c.to, clip)) << c;

    // Beyond 16 bits too: the pixel count of the visible part, never the whole line.
    LineRun run = clipLine({-2000000000, 10}, {2000000000, 12}, clip);
    EXPECT_EQ(run.count, 1280);
    EXPECT_EQ(run.x, 0);
    EXPECT_EQ(run.y, 11);
    EXPECT_EQ(clipLine({-2000000000, -5}, {2000000000, -1}, clip).count, 0);
}

TEST(ThickLine, CoversTheNibAlongThePathOnceAndClips)
{
    std::vector<Span> spans;
    ThickLineScratch scratch;
    const ClipRect clip{0, 0, 40, 40};
    // A horizontal line of width 3: three rows, from one nib radius before the start to
    // one after the last painted pixel (19).
    scanThickLine({10, 20}, {20, 20}, 3, clip, scratch, spans);
    EXPECT_EQ(spans, (std::vector<Span>{{19, 9, 21}, {20, 9, 21}, {21, 9, 21}}));

    // Rows ascend and never repeat, so every pixel is painted once whatever the mode.
    scanThickLine({5, 35}, {30, 4}, 4, clip, scratch, spans);
    ASSERT_FALSE(spans.empty());
    for (std::size_t i = 1; i < spans.size(); ++i)
        EXPECT_LT(spans[i - 1].y, spans[i].y);
    // Each path pixel lies inside its row's span.
    for (auto [x, y] : referenceLine({5, 35}, {30, 4})) {
        auto row = std::find_if(spans.begin(), spans.end(), [&](const Span& s) { return s.y == y; });
        ASSERT_NE(row, spans.end()) << y;
        EXPECT_TRUE(row->x0 <= x && x < row->x1) << x << "," << y;
    }

    scanThickLine({-100, -1}, {100, -1}, 3, clip, scratch, spans);
    EXPECT_EQ(spans, (std::vector<Span>{{0, 0, 40}}));
    scanThickLine({-100, -5}, {100, -5}, 3, clip, scratch, spans);
    EXPECT_TRUE(spans.empty());
}

} // namespace
} // namespace kuvix::gdi
