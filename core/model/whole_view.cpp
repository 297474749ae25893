#include "core/model/whole_view.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kuvix {

namespace {

// The share of the buffer the picture may fill: room for discs, labels and the turn of
// the two eyes of an anaglyph.
constexpr double filled = 0.9;

} // namespace

void fitViewWhole(ViewParams& view, const Scene& scene, int bufferWidth, int bufferHeight)
{
    const double scale = view.objectSize * view.focalLength;
    if (scene.pointCount <= 0 || !(scale > 0) || !std::isfinite(scale) || bufferWidth <= 0 || bufferHeight <= 0) {
        fitView(view, scene, bufferWidth, bufferHeight);
        return;
    }
    ViewParams turned = view;
    setViewRotation(turned, 0);
    constexpr double infinity = std::numeric_limits<double>::infinity();
    double minX = infinity, maxX = -infinity, minY = infinity, maxY = -infinity, minZ = infinity, maxZ = -infinity;
    for (std::int32_t i = 1; i <= scene.pointCount; ++i) {
        const Point3& point = scene.points[std::size_t(i)];
        const projection::Rotated r = projection::rotate(turned.rotation, point.x, point.y, point.z);
        minX = std::min(minX, r.x);
        maxX = std::max(maxX, r.x);
        minY = std::min(minY, r.y);
        maxY = std::max(maxY, r.y);
        minZ = std::min(minZ, r.z);
        maxZ = std::max(maxZ, r.z);
    }
    view.shiftX = -(minX + maxX) / 2;
    view.shiftY = -(minZ + maxZ) / 2;
    // A point at turned (x, y, z) lands |x + shiftX| * scale / (y + distance) pixels from the
    // middle; it fits when that is at most the half width allowed, that is when
    // distance >= |x + shiftX| * scale / halfWidth - y, and likewise for z and the height.
    const double perWidth = scale / (bufferWidth * 0.5 * filled);
    const double perHeight = scale / (bufferHeight * 0.5 * filled);
    const double extent = std::max({maxX - minX, maxY - minY, maxZ - minZ, 1e-9});
    // Nothing may come nearer than the penetration depth, and the nearest point stays a
    // little in front of the eye however flat the object is.
    double distance = std::max(0.0, view.penetrationDepth) - minY + extent * 0.01;
    for (std::int32_t i = 1; i <= scene.pointCount; ++i) {
        const Point3& point = scene.points[std::size_t(i)];
        const projection::Rotated r = projection::rotate(turned.rotation, point.x, point.y, point.z);
        distance = std::max({distance, std::fabs(r.x + view.shiftX) * perWidth - r.y,
                             std::fabs(r.z + view.shiftY) * perHeight - r.y});
    }
    if (std::isfinite(distance) && distance > 0)
        view.distance = distance;
    else
        fitView(view, scene, bufferWidth, bufferHeight);
}

} // namespace kuvix
