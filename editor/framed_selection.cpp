/*
 * Decides which points lie in a frame and carries that decision over to lines and marks. The
 * constructor judges each point once by its pixel; holdsLine and the marking functions then read
 * the stored answers, so later moves do not alter them. Marks are only added here until clearMarks
 * resets them, so they should be clear before a new selection is marked.
 */
#include "editor/framed_selection.h"

namespace kuvix::editor {

namespace {

bool isPointNumber(const Scene& scene, std::int32_t number) { return number >= 1 && number <= scene.pointCount; }

} // namespace

// Slot 0 stays false, so point numbers index directly: 3 points give 4 slots. Depth plays no part,
// only x and y reach pixelOf.
FramedPoints::FramedPoints(const Scene& scene, const Frame& frame, const PixelOf& pixelOf)
    : framed_(std::size_t(scene.pointCount) + 1, false)
{
    for (std::int32_t i = 1; i <= scene.pointCount; ++i) {
        const Point3& point = scene.points[std::size_t(i)];
        framed_[std::size_t(i)] = frame.contains(pixelOf(point.x, point.y));
    }
}

bool FramedPoints::holdsLine(const Scene& scene, std::int32_t k) const
{
    // One point outside the frame, or one invalid number, rules the line out. An empty entry
    // passes, as the loop finds nothing against it. The scene must not have gained points since
    // construction, or the index could pass the end of framed_.
    const std::int32_t* points = scene.pointList(k);
    for (std::int32_t j = 1; j <= scene.lines[std::size_t(k)].count; ++j)
        if (!isPointNumber(scene, points[j]) || !framed_[std::size_t(points[j])])
            return false;
    return true;
}

void markFramedPoints(Scene& scene, const FramedPoints& framed)
{
    for (std::int32_t i = 1; i <= scene.pointCount; ++i)
        if (framed[i])
            scene.points[std::size_t(i)].mark = markedPoint;
}

void markFramedLines(Scene& scene, const FramedPoints& framed)
{
    for (std::int32_t k = 1; k <= scene.lineCount; ++k) {
        if (!framed.holdsLine(scene, k))
            continue;
        // holdsLine has already checked the numbers. A point shared with a line that leaves the
        // frame is marked too, though that line does not count as marked.
        const std::int32_t* points = scene.pointList(k);
        for (std::int32_t j = 1; j <= scene.lines[std::size_t(k)].count; ++j)
            scene.points[std::size_t(points[j])].mark = markedPoint;
    }
}

void clearMarks(Scene& scene)
{
    // This covers the whole table, also slots beyond pointCount, so no old mark reappears when the
    // count grows.
    for (Point3& point : scene.points)
        point.mark = 0;
}

bool isMarkedLine(const Scene& scene, std::int32_t k)
{
    // As in holdsLine, an empty entry counts as marked, so callers that need points must check the
    // count themselves.
    const std::int32_t* points = scene.pointList(k);
    for (std::int32_t j = 1; j <= scene.lines[std::size_t(k)].count; ++j)
        if (!isPointNumber(scene, points[j]) || scene.points[std::size_t(points[j])].mark != markedPoint)
            return false;
    return true;
}

} // namespace kuvix::editor
