/*
 * Prepares the camera values for drawing and projects single points to pixels. The rotation
 * setters store sines and cosines in the view, which rotatePoint then reads, so one of them must
 * run after an angle changes and before points are projected. Fitting derives a viewing distance
 * from the scene's x-y extent and leaves the rotation alone. Point loops start at 1 because slot 0
 * holds no scene point.
 */
#include "core/model/view_params.h"

#include "core/model/angles.h"
#include "core/model/scene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace kuvix {

namespace {


Rotation rotationOf(double a, double b, double g)
{
    return Rotation{std::cos(a), std::sin(a), std::cos(b), std::sin(b), std::cos(g), std::sin(g)};
}

inline int toPixel(double value)
{
    constexpr double low = std::numeric_limits<int>::min();
    constexpr double high = std::numeric_limits<int>::max();
    // The negated test also catches NaN, which would make the conversion below undefined. Values
    // in range lose their fraction toward zero, so -3.7 becomes -3.
    if (!(value > low))
        return std::numeric_limits<int>::min();
    if (value >= high)
        return std::numeric_limits<int>::max();
    return int(value);
}

} // namespace

void setRotationDeg(ViewParams& view)
{
    view.rotation = rotationOf(radiansFromDegrees(view.alphaDeg), radiansFromDegrees(view.betaDeg),
                               radiansFromDegrees(view.gammaDeg));
}

void setViewRotation(ViewParams& view, double offset)
{
    // The offset, in radians like the angles, goes into the rotation only; the stored gamma stays
    // unchanged, so repeated calls don't accumulate it.
    view.rotation = rotationOf(view.alpha, view.beta, view.gamma + offset);
}

void beginFrame(ViewParams& view, int width, int height, double pixelScale)
{
    // A product with 1 is exact, so an unscaled frame is the one it always was.
    view.frame.centreX = view.focalLength / view.distance * pixelScale + width * 0.5;
    view.frame.centreY = view.focalLength / view.distance * pixelScale + height * 0.5;
    view.frame.scale = view.objectSize * view.focalLength * pixelScale;
}

RotatedPoint rotatePoint(const ViewParams& view, double x, double y, double z, int width, int height)
{
    const projection::Rotated r = projection::rotate(view.rotation, x, y, z);
    RotatedPoint result;
    result.x = r.x;
    result.y = r.y;
    result.z = r.z;
    const double sx = r.x + view.shiftX;
    double depth = r.y + view.distance;
    // A point in the eye plane has no image; it is placed as projectPoint places it, with
    // depth -1, so that callers always get a finite position.
    if (depth == 0)
        depth = -1;
    const double sz = r.z + view.shiftY;
    // With focal length 100, distance 10, object size 1, width 800 and no shift, a turned point
    // (1, 0, 0) gives u = -10 + 10 = 0 and column 400; the origin gives u = 10 and column 410.
    result.u = -sx / depth * view.focalLength + view.focalLength / view.distance;
    result.v = -sz / depth * view.focalLength + view.focalLength / view.distance;
    result.px = toPixel(width * 0.5 + view.objectSize * result.u);
    result.py = toPixel(height * 0.5 - view.objectSize * result.v);
    return result;
}

void fitView(ViewParams& view, const Scene& scene, int bufferWidth, int bufferHeight)
{
    view.focalLength = 100;
    view.shadeFactor = 300;
    // Starting from 0 keeps the origin inside the extent, even when all points lie to one side of
    // it.
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (std::int32_t i = 1; i <= scene.pointCount; ++i) {
        const Point3& point = scene.points[std::size_t(i)];
        minX = std::min(minX, point.x);
        maxX = std::max(maxX, point.x);
        minY = std::min(minY, point.y);
        maxY = std::max(maxY, point.y);
    }
    // The extent is at least 1, so a flat or empty scene doesn't divide by zero. For a 10 by 10
    // scene in 800 by 600, the factors are 40 and 30; the smaller one, at object size 1, gives a
    // distance of 100 / 30, about 3.33.
    const double kx = bufferWidth / std::max(1.0, maxX - minX) * 0.5;
    const double ky = bufferHeight / std::max(1.0, maxY - minY) * 0.5;
    const double k = std::min(kx, ky);
    view.distance = view.focalLength * view.objectSize / std::max(k, 0.000001);
}

double sceneExtent(const Scene& scene)
{
    // An empty scene still yields a positive extent. Otherwise it is the largest absolute
    // coordinate, measured from the origin: (3, -7, 2) gives 7.
    double extent = 0.001;
    for (std::int32_t i = 1; i <= scene.pointCount; ++i) {
        const Point3& point = scene.points[std::size_t(i)];
        extent = std::max({extent, std::fabs(point.x), std::fabs(point.y), std::fabs(point.z)});
    }
    return extent;
}

} // namespace kuvix
