#include "core/render/draw_polyline.h"

#include <iterator>

namespace kuvix {

void drawPolyline(gdi::Canvas& canvas, const Scene& scene, std::int32_t line, const PassContext& context)
{
    constexpr std::uint8_t drawable = ScreenPoint::insideWindow | ScreenPoint::inFront;
    const ScreenPoint* screen = context.screen;
    const std::int32_t count = scene.lines[std::size_t(line)].count;
    if (count < 1)
        return; // no segment, and no point list to read
    const std::int32_t* numbers = scene.pointList(line);
    // The segments go to the canvas in batches, so a raster canvas draws them without a
    // call per step.
    gdi::LineSegment ownSegments[16];
    gdi::LineSegment* segments = context.segments ? context.segments : ownSegments;
    const std::size_t batch = context.segments ? context.segmentCapacity : std::size(ownSegments);
    std::size_t n = 0;
    ScreenPoint previous = screen[numbers[1]];
    for (std::int32_t j = 1; j <= count; ++j) {
        const ScreenPoint current = screen[numbers[j]];
        // A step of no length paints nothing (the end pixel of a segment stays unpainted).
        if ((previous.flags & ScreenPoint::insideWindow) && current.flags == drawable && !current.samePlace(previous)) {
            segments[n++] = gdi::LineSegment{{previous.x, previous.y}, {current.x, current.y}};
            if (n == batch) {
                canvas.lineSegments(std::span<const gdi::LineSegment>(segments, n));
                n = 0;
            }
        }
        previous = current;
    }
    if (n != 0)
        canvas.lineSegments(std::span<const gdi::LineSegment>(segments, n));
}

} // namespace kuvix
