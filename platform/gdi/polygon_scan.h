#pragma once
#include "platform/gdi/canvas.h"
#include "platform/gdi/span.h"

#include <cstdint>
#include <span>
#include <vector>

namespace kuvix::gdi {

// Storage a polygon fill reuses from call to call, so filling allocates nothing once it
// has seen its largest polygon.
struct PolygonScratch {
    struct Edge {
        int firstRow = 0;           // first row the edge crosses (clipped)
        int endRow = 0;             // first row it no longer crosses (clipped)
        std::int64_t quotient = 0;  // floor of the crossing's x on the current row
        std::int64_t remainder = 0; // its fraction, times height: 0 <= remainder < height
        std::int64_t quotientStep = 0;
        std::int64_t remainderStep = 0;
        std::int64_t height = 1;
    };
    std::vector<Edge> edges;
    std::vector<int> active;          // indices into edges
    std::vector<std::int64_t> crossings;
};

// The spans of a polygon filled by the even-odd (alternate) rule, rows ascending,
// clipped. The outline closes from the last vertex back to the first.
//
// Row y is sampled along the line y, and on it pixel x is inside when x lies between
// the rounded-up crossings of a pair: that is, edges own the pixels on their right and
// below, so two polygons sharing an edge neither leave a seam nor overlap, and a
// rectangle from (l, t) to (r, b) fills l..r-1 by t..b-1. `spans` is cleared first.
void scanPolygon(std::span<const Point> vertices, ClipRect clip, PolygonScratch& scratch,
                 std::vector<Span>& spans);

} // namespace kuvix::gdi
