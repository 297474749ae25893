/*
 * Builds small scenes from brace lists and reads results back as plain number lists that a test
 * can compare. A test makes a scene, marks some of its points, runs a computation and then asks
 * which points are marked or which points a line holds. Point and line numbers start at 1
 * throughout.
 */
#pragma once
// Small scenes for the framed selection's computations: points given by model x, y, z and
// a label, entries by their point numbers, and a sheet on which model unit 1 is 10 pixels
// with the model origin at pixel (100, 100).
#include "core/model/line_store.h"
#include "core/model/scene.h"
#include "editor/windowless/frame.h"
#include "editor/windowless/framed_selection.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace kuvix::editor::testing {

struct GivenPoint {
    // Not explicit, so that both {1, 0, 0, "b"} and {1, 0, 0} can stand in the list given to
    // sceneOf.
    GivenPoint(double x, double y, double z, std::string label = {}) : x(x), y(y), z(z), label(std::move(label)) {}
    double x, y, z;
    std::string label;
};

using Numbers = std::vector<std::int32_t>;

inline Scene sceneOf(std::initializer_list<GivenPoint> points, std::initializer_list<Numbers> entries,
                     std::int32_t reserve = 0)
{
    Scene scene;
    scene.pointCount = std::int32_t(points.size());
    scene.lineCount = std::int32_t(entries.size());
    scene.pointReserve = reserve;
    scene.lineReserve = reserve;
    // The tables are sized from the counts and reserves, so those must be set before this call and
    // the contents stored after it.
    allocate(scene);
    std::int32_t i = 0;
    for (const GivenPoint& given : points) {
        Point3& point = scene.points[std::size_t(++i)];
        point.x = given.x;
        point.y = given.y;
        point.z = given.z;
        scene.pointLabels.set(std::size_t(i), given.label);
    }
    std::int32_t k = 0;
    for (const Numbers& entry : entries)
        setLinePoints(scene, ++k, entry);
    return scene;
}

// Pixel y grows downwards, so y changes sign: model (2, 3) is pixel (120, 70), and modelOf leads
// back to (2, 3).
inline SheetXY pixelOf(double x, double y) { return {100 + 10 * x, 100 - 10 * y}; }
inline SheetXY modelOf(SheetXY pixel) { return {(pixel.x - 100) / 10, (100 - pixel.y) / 10}; }

// Adds to the marks already set; it clears none.
inline void mark(Scene& scene, std::initializer_list<std::int32_t> points)
{
    for (std::int32_t i : points)
        scene.pointMark(i) = markedPoint;
}

// The numbers come in ascending order, whatever the order of marking.
inline Numbers marked(const Scene& scene)
{
    Numbers numbers;
    for (std::int32_t i = 1; i <= scene.pointCount; ++i)
        if (scene.pointMark(i) == markedPoint)
            numbers.push_back(i);
    return numbers;
}

// Repeated numbers are kept, so a ring {1, 2, 3, 4, 1} gives five.
inline Numbers pointsOf(const Scene& scene, std::int32_t k)
{
    Numbers numbers;
    for (std::int32_t j = 1; j <= scene.lines[std::size_t(k)].count; ++j)
        numbers.push_back(scene.pointOf(k, j));
    return numbers;
}

} // namespace kuvix::editor::testing
