/*
 * Decides by pixel position which points a frame holds, and carries that choice into the scene as
 * marks. FramedPoints tests the points once, when it is built, and the two marking functions read
 * its flags. They only add marks, so earlier ones stay until clearMarks. markedBox and
 * isMarkedLine read the marks and no longer the frame, so they must run between marking and
 * clearing.
 */
#include "editor/windowless/framed_selection.h"

#include <algorithm>
#include <limits>

namespace kuvix::editor {

namespace {

bool isPointNumber(const Scene& scene, std::int32_t number) { return number >= 1 && number <= scene.pointCount; }

} // namespace

// The flags are a snapshot sized for the present pointCount: points added, moved or renumbered
// later are not followed.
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
    const std::int32_t* points = scene.pointList(k);
    // The range test comes first, since a number outside 1 .. pointCount must not be used as an
    // index into the flags.
    for (std::int32_t j = 1; j <= scene.lines[std::size_t(k)].count; ++j)
        if (!isPointNumber(scene, points[j]) || !framed_[std::size_t(points[j])])
            return false;
    return true;
}

void markFramedPoints(Scene& scene, const FramedPoints& framed)
{
    for (std::int32_t i = 1; i <= scene.pointCount; ++i)
        if (framed[i])
            scene.pointMark(i) = markedPoint;
}

void markFramedLines(Scene& scene, const FramedPoints& framed)
{
    for (std::int32_t k = 1; k <= scene.lineCount; ++k) {
        if (!framed.holdsLine(scene, k))
            continue;
        const std::int32_t* points = scene.pointList(k);
        // The numbers need no range test here, as holdsLine has already turned away entries with a
        // number outside the points.
        for (std::int32_t j = 1; j <= scene.lines[std::size_t(k)].count; ++j)
            scene.pointMark(points[j]) = markedPoint;
    }
}

void clearMarks(Scene& scene)
{
    std::fill(scene.pointMarks.begin(), scene.pointMarks.end(), std::uint8_t(0));
}

Frame markedBox(const Scene& scene, const PixelOf& pixelOf, int width, int height)
{
    constexpr double infinity = std::numeric_limits<double>::infinity();
    // The box starts inside out, so the first marked point sets all four edges.
    Frame box{infinity, infinity, -infinity, -infinity};
    for (std::int32_t i = 1; i <= scene.pointCount; ++i) {
        if (scene.pointMark(i) != markedPoint)
            continue;
        const Point3& point = scene.points[std::size_t(i)];
        const SheetXY pixel = pixelOf(point.x, point.y);
        box = {std::min(box.x1, pixel.x), std::min(box.y1, pixel.y), std::max(box.x2, pixel.x),
               std::max(box.y2, pixel.y)};
    }
    // Still inside out means no point was marked.
    if (box.x1 > box.x2)
        return {0, 0, double(width), double(height)};
    // With a width of 640, marked pixels from x = 2 to 50 give 0 to 53.
    return {std::max(box.x1 - 3, 0.0), std::max(box.y1 - 3, 0.0), std::min(box.x2 + 3, double(width)),
            std::min(box.y2 + 3, double(height))};
}

bool isMarkedLine(const Scene& scene, std::int32_t k)
{
    const std::int32_t* points = scene.pointList(k);
    for (std::int32_t j = 1; j <= scene.lines[std::size_t(k)].count; ++j)
        if (!isPointNumber(scene, points[j]) || scene.pointMark(points[j]) != markedPoint)
            return false;
    return true;
}

} // namespace kuvix::editor
