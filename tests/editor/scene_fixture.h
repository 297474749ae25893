#pragma once
// Small scenes for the editor's tests of scene changes.
#include "core/model/scene.h"
#include "tests/support/scene_lines.h"

#include <cstdint>
#include <vector>

namespace kuvix::editor::testing {

using kuvix::testing::Lines;
using kuvix::testing::linesOf;

inline Point3 pointAt(double x, double y, double z)
{
    Point3 point;
    point.x = x;
    point.y = y;
    point.z = z;
    return point;
}

// Points 1..points at (i, 10 i, 0) and the lines given, with room for more.
inline Scene sceneOf(std::int32_t points, const Lines& lines, std::int32_t pointRoom = 10, std::int32_t lineRoom = 10)
{
    Scene scene;
    scene.pointCount = points;
    scene.lineCount = std::int32_t(lines.size());
    scene.pointReserve = pointRoom;
    scene.lineReserve = lineRoom;
    allocate(scene);
    for (std::int32_t i = 1; i <= points; ++i) {
        scene.points[std::size_t(i)].x = i;
        scene.points[std::size_t(i)].y = 10 * i;
    }
    for (std::size_t k = 1; k <= lines.size(); ++k) {
        scene.lines[k].count = std::int32_t(lines[k - 1].size());
        for (std::size_t j = 1; j <= lines[k - 1].size(); ++j)
            scene.pointOf(std::int32_t(k), std::int32_t(j)) = lines[k - 1][j - 1];
    }
    return scene;
}

} // namespace kuvix::editor::testing
