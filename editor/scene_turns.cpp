/*
 * Turns the whole scene about the origin by rewriting point coordinates; lines need no change
 * because they refer to points by number. Quarter turns and the side view only swap and negate
 * coordinates, so they add no rounding, while the other turns use sines and cosines.
 */
#include "editor/scene_turns.h"

#include <cmath>
#include <numbers>

namespace kuvix::editor {

void turnQuarter(Scene& scene, Axis axis, Sense sense)
{
    const bool clockwise = sense == Sense::Clockwise;
    for (std::int32_t i = 1; i <= scene.pointCount; ++i) {
        Point3& p = scene.points[std::size_t(i)];
        // The old values are kept, because each new coordinate is made from one that may already
        // be overwritten.
        const double x = p.x, y = p.y, z = p.z;
        switch (axis) {
        case Axis::X:
            p.y = clockwise ? -z : z;
            p.z = clockwise ? y : -y;
            break;
        case Axis::Y:
            p.x = clockwise ? -z : z;
            p.z = clockwise ? x : -x;
            break;
        case Axis::Z:
            p.x = clockwise ? y : -y;
            p.y = clockwise ? -x : x;
            break;
        }
    }
}

void turnByDegrees(Scene& scene, ViewParams& view, Axis axis, double degrees)
{
    // The counters take in every point and line, so the current object is the whole scene.
    ObjectCounters counters;
    counters.objPoints = scene.pointCount;
    counters.objLines = scene.lineCount;
    turnPoints(CurrentObject{scene, view, counters, {}}, axis == Axis::X ? degrees : 0, axis == Axis::Y ? degrees : 0,
               axis == Axis::Z ? degrees : 0);
}

void turnToSideView(Scene& scene)
{
    for (std::int32_t i = 1; i <= scene.pointCount; ++i) {
        Point3& p = scene.points[std::size_t(i)];
        const double y = p.y;
        p.y = p.z;
        p.z = -y;
    }
}

void turnBackFromSideView(Scene& scene)
{
    for (std::int32_t i = 1; i <= scene.pointCount; ++i) {
        Point3& p = scene.points[std::size_t(i)];
        const double y = p.y;
        // The exact inverse of turnToSideView: (1, 2, 3) becomes (1, 3, -2) there and (1, 2, 3)
        // again here.
        p.y = -p.z;
        p.z = y;
    }
}

void transferView(Scene& scene, ViewParams& view)
{
    constexpr double pi = std::numbers::pi;
    const double toDegrees = 180 / pi;
    // Whole degrees for two of the turns, as the viewer's navigation steps them.
    const double a = std::fmod(std::trunc(view.alpha * toDegrees + 270), 360) / toDegrees;
    const double b = view.gamma;
    const double c = std::fmod(std::trunc(view.beta * toDegrees + 180), 360) / toDegrees;
    for (std::int32_t i = 1; i <= scene.pointCount; ++i) {
        Point3& p = scene.points[std::size_t(i)];
        double y = std::cos(a) * p.y - std::sin(a) * p.z;
        double z = std::sin(a) * p.y + std::cos(a) * p.z;
        const double x = std::cos(b) * p.x - std::sin(b) * z;
        z = std::sin(b) * p.x + std::cos(b) * z;
        p.x = std::cos(c) * x - std::sin(c) * y;
        p.y = std::sin(c) * x + std::cos(c) * y;
        p.z = z;
    }
    // The orientation is now in the coordinates; keeping the old angles would apply it twice.
    view.alpha = pi / 2;
    view.beta = pi;
    view.gamma = 0;
    view.alphaDeg = view.betaDeg = view.gammaDeg = 0;
}

} // namespace kuvix::editor
