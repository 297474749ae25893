/*
 * Changes point coordinates in place for the framed operations. All but the shift of the whole
 * scene go through one loop that picks points by their mark, so the marks must be set beforehand.
 * Labels, references and marks are left alone.
 */
#include "editor/windowless/framed_geometry.h"

#include "editor/windowless/framed_selection.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace kuvix::editor {

namespace {

template <typename Change>
void forMarked(Scene& scene, Change change)
{
    for (std::int32_t i = 1; i <= scene.pointCount; ++i) {
        if (scene.pointMark(i) == markedPoint)
            change(scene.points[std::size_t(i)]);
    }
}

} // namespace

void moveMarked(Scene& scene, double dx, double dy, double dz)
{
    forMarked(scene, [&](Point3& point) {
        point.x += dx;
        point.y += dy;
        point.z += dz;
    });
}

void shiftAllPoints(Scene& scene, double dx, double dy)
{
    for (std::int32_t i = 1; i <= scene.pointCount; ++i) {
        Point3& point = scene.points[std::size_t(i)];
        point.x += dx;
        point.y += dy;
    }
}

void turnMarked(Scene& scene, SheetXY centre, double degrees)
{
    const double radians = degrees * std::numbers::pi / 180;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    forMarked(scene, [&](Point3& point) {
        // Both offsets are taken before either coordinate is written, so y is computed from the
        // old x. Model y grows upwards, hence the signs opposite to those in dialDrawing: 90
        // degrees about the origin takes (1, 0) to (0, -1), clockwise.
        const double x = point.x - centre.x;
        const double y = point.y - centre.y;
        point.x = centre.x + c * x + s * y;
        point.y = centre.y - s * x + c * y;
    });
}

ScaleResult scaleMarked(Scene& scene, const Frame& from, const Frame& to, SheetXY fromCorner, SheetXY toCorner)
{
    // The first frame's sizes are divisors below, so neither may be 0.
    if (from.width() == 0 || from.height() == 0 || to == notPressed)
        return ScaleResult::Unchanged;
    // The factors are ratios of pixels, so they apply to model distances as well: from 100 pixels
    // to 50, a point 10 units right of fromCorner lands 5 right of toCorner.
    const double fx = to.width() / from.width();
    const double fy = to.height() / from.height();
    forMarked(scene, [&](Point3& point) {
        point.x = toCorner.x + (point.x - fromCorner.x) * fx;
        point.y = toCorner.y + (point.y - fromCorner.y) * fy;
    });
    return ScaleResult::Scaled;
}

void shiftMarkedAtRandom(Scene& scene, std::mt19937& random)
{
    constexpr double infinity = std::numeric_limits<double>::infinity();
    double low[3] = {infinity, infinity, infinity};
    double high[3] = {-infinity, -infinity, -infinity};
    // The extent is measured in a pass of its own, before any point moves, so every shift is based
    // on the original positions.
    forMarked(scene, [&](Point3& point) {
        const double values[3] = {point.x, point.y, point.z};
        for (int axis = 0; axis < 3; ++axis) {
            low[axis] = std::min(low[axis], values[axis]);
            high[axis] = std::max(high[axis], values[axis]);
        }
    });
    // With no marked point the infinities remain and low exceeds high. A single marked point
    // passes, but its extent is 0 and it does not move.
    if (low[0] > high[0])
        return; // nothing marked
    double amplitude[3];
    for (int axis = 0; axis < 3; ++axis)
        amplitude[axis] = 0.05 * (high[axis] - low[axis]);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    forMarked(scene, [&](Point3& point) {
        double* values[3] = {&point.x, &point.y, &point.z};
        for (int axis = 0; axis < 3; ++axis) {
            // An extent of 10 gives an amplitude of 0.5; a random 0.25 then makes 1250 steps, and
            // 0.125 - 0.25 shifts the point by -0.125.
            const double steps = std::round(unit(random) * amplitude[axis] * 10000);
            *values[axis] += steps / 10000 - amplitude[axis] / 2;
        }
    });
}

} // namespace kuvix::editor
