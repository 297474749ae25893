#include "platform/gdi/polygon_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace kuvix::gdi {

void PrintTo(const Span& span, std::ostream* out)
{
    *out << "row " << span.y << " [" << span.x0 << ", " << span.x1 << ")";
}

namespace {

__extension__ typedef __int128 Wide;

// The slow reference: every row is cut by every edge afresh, the crossing taken as the
// exact rational a.x + (y - a.y) * dx / height rounded up, in 128 bits, with no stepping.
std::vector<Span> referenceSpans(const std::vector<Point>& vertices, ClipRect clip)
{
    std::vector<Span> spans;
    for (int y = clip.top; y < clip.bottom; ++y) {
        std::vector<Wide> crossings;
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            Point a = vertices[i];
            Point b = vertices[(i + 1) % vertices.size()];
            if (a.y > b.y)
                std::swap(a, b);
            if (!(a.y <= y && y < b.y))
                continue;
            const Wide height = Wide(b.y) - a.y;
            const Wide numerator = Wide(y - Wide(a.y)) * (Wide(b.x) - a.x);
            Wide quotient = numerator / height;
            if (numerator % height != 0 && numerator > 0)
                ++quotient;
            crossings.push_back(a.x + quotient);
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            const Wide x0 = std::max<Wide>(crossings[i], clip.left);
            const Wide x1 = std::min<Wide>(crossings[i + 1], clip.right);
            if (x0 < x1)
                spans.push_back(Span{y, int(x0), int(x1)});
        }
    }
    return spans;
}

std::string describe(const std::vector<Point>& vertices)
{
    std::ostringstream out;
    for (Point p : vertices)
        out << "(" << p.x << ", " << p.y << ") ";
    return out.str();
}

// Small planes like a shaded sphere's, polygons reaching far beyond the clip, and
// vertices near the ends of the int range, where a crossing's numerator needs more than
// 64 bits: the stepped edges must give the reference's pixels in every case.
TEST(PolygonScan, SteppedEdgesMatchExactCrossingsOnRandomPolygons)
{
    struct Range {
        const char* name;
        int low, high;
    };
    const Range ranges[] = {
        {"small planes", -4, 60},
        {"beyond the clip", -3000, 3000},
        {"anywhere in the int range", INT_MIN, INT_MAX},
        {"at the int limits", 0, 0}, // each coordinate at one of the ends, or in the clip
    };
    const ClipRect clip{8, 8, 72, 56};
    std::mt19937 random(20240607);
    for (const Range& range : ranges) {
        std::uniform_int_distribution<int> coordinate(range.low, range.high);
        std::uniform_int_distribution<int> size(2, 7);
        PolygonScratch scratch;
        std::vector<Span> spans;
        for (int round = 0; round < 400; ++round) {
            std::vector<Point> vertices(std::size_t(size(random)));
            auto pick = [&] {
                if (range.low < range.high)
                    return coordinate(random);
                const int end = int(random() % 16);
                return random() % 2 ? INT_MIN + end : random() % 2 ? INT_MAX - end : 8 + end * 3;
            };
            for (Point& p : vertices)
                p = Point{pick(), pick()};
            if (round % 4 == 0) // a row of the polygon inside the clip, the rest far away
                vertices[0] = Point{(clip.left + clip.right) / 2, (clip.top + clip.bottom) / 2};
            scanPolygon(vertices, clip, scratch, spans);
            ASSERT_EQ(spans, referenceSpans(vertices, clip)) << range.name << ": " << describe(vertices);
        }
    }
}

} // namespace
} // namespace kuvix::gdi
