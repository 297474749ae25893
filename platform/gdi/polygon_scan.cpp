#include "platform/gdi/polygon_scan.h"

#include <algorithm>

namespace kuvix::gdi {

namespace {

__extension__ typedef __int128 Wide;

// floor(numerator / denominator) for denominator > 0.
Wide floorDivide(Wide numerator, Wide denominator)
{
    Wide quotient = numerator / denominator;
    if (numerator % denominator != 0 && numerator < 0)
        --quotient;
    return quotient;
}

std::int64_t floorDivide(std::int64_t numerator, std::int64_t denominator)
{
    std::int64_t quotient = numerator / denominator;
    if (numerator % denominator != 0 && numerator < 0)
        --quotient;
    return quotient;
}

// Below this, a row offset times an edge's horizontal extent fits in 64 bits, and the
// crossing needs no 128-bit division (a library call, dearer than filling a small plane).
constexpr std::int64_t narrowLimit = std::int64_t(1) << 31;

} // namespace

void scanPolygon(std::span<const Point> vertices, ClipRect clip, PolygonScratch& scratch,
                 std::vector<Span>& spans)
{
    spans.clear();
    scratch.edges.clear();
    if (vertices.size() < 2 || clip.empty())
        return;

    int firstRow = clip.bottom;
    int endRow = clip.top;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        Point a = vertices[i];
        Point b = vertices[(i + 1) % vertices.size()];
        if (a.y == b.y)
            continue; // horizontal edges cross no sampling line
        if (a.y > b.y)
            std::swap(a, b);
        PolygonScratch::Edge edge;
        edge.firstRow = std::max(a.y, clip.top);
        edge.endRow = std::min(b.y, clip.bottom);
        if (edge.firstRow >= edge.endRow)
            continue;
        std::int64_t dx = std::int64_t(b.x) - a.x;
        edge.height = std::int64_t(b.y) - a.y;
        // x on row y is a.x + (y - a.y) * dx / height, kept as quotient + remainder / height.
        const std::int64_t offset = edge.firstRow - std::int64_t(a.y);
        if (offset == 0) {
            // The edge starts on the clip: its crossing there is its upper end.
            edge.quotient = a.x;
            edge.remainder = 0;
        } else if (offset < narrowLimit && dx < narrowLimit && dx > -narrowLimit) {
            const std::int64_t numerator = offset * dx;
            const std::int64_t quotient = floorDivide(numerator, edge.height);
            edge.quotient = a.x + quotient;
            edge.remainder = numerator - quotient * edge.height;
        } else {
            Wide numerator = Wide(offset) * dx;
            Wide quotient = floorDivide(numerator, Wide(edge.height));
            edge.quotient = std::int64_t(a.x + quotient);
            edge.remainder = std::int64_t(numerator - quotient * edge.height);
        }
        const std::int64_t step = floorDivide(dx, edge.height);
        edge.quotientStep = step;
        edge.remainderStep = dx - step * edge.height;
        scratch.edges.push_back(edge);
        firstRow = std::min(firstRow, edge.firstRow);
        endRow = std::max(endRow, edge.endRow);
    }
    if (scratch.edges.empty())
        return;
    std::sort(scratch.edges.begin(), scratch.edges.end(),
              [](const PolygonScratch::Edge& a, const PolygonScratch::Edge& b) { return a.firstRow < b.firstRow; });

    scratch.active.clear();
    scratch.crossings.resize(scratch.edges.size());
    std::int64_t* crossings = scratch.crossings.data();
    std::size_t nextEdge = 0;
    for (int y = firstRow; y < endRow; ++y) {
        while (nextEdge < scratch.edges.size() && scratch.edges[nextEdge].firstRow == y)
            scratch.active.push_back(int(nextEdge++));
        // Edges that end above this row leave the active list as it is walked.
        std::size_t count = 0;
        std::size_t kept = 0;
        for (int index : scratch.active) {
            PolygonScratch::Edge& edge = scratch.edges[std::size_t(index)];
            if (edge.endRow <= y)
                continue;
            scratch.active[kept++] = index;
            // The first pixel at or right of the crossing.
            crossings[count++] = edge.quotient + (edge.remainder > 0 ? 1 : 0);
            // The carry of the fraction, without a branch: whether it comes is as good as
            // random from row to row.
            const std::int64_t remainder = edge.remainder + edge.remainderStep;
            const std::int64_t carry = remainder >= edge.height ? 1 : 0;
            edge.quotient += edge.quotientStep + carry;
            edge.remainder = remainder - (edge.height & -carry);
        }
        scratch.active.resize(kept);
        // A handful of crossings per row: insertion sort beats the general sort here.
        for (std::size_t i = 1; i < count; ++i) {
            std::int64_t value = crossings[i];
            std::size_t j = i;
            for (; j > 0 && crossings[j - 1] > value; --j)
                crossings[j] = crossings[j - 1];
            crossings[j] = value;
        }
        for (std::size_t i = 0; i + 1 < count; i += 2) {
            std::int64_t x0 = std::max<std::int64_t>(crossings[i], clip.left);
            std::int64_t x1 = std::min<std::int64_t>(crossings[i + 1], clip.right);
            if (x0 < x1)
                spans.push_back(Span{y, int(x0), int(x1)});
        }
    }
}

} // namespace kuvix::gdi
