#pragma once
// Random scenes for the tests that compare a fast operation on the tables with the slow
// reference it replaced, and the whole state of a scene's tables for that comparison.
#include "core/model/line_store.h"
#include "core/model/scene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace kuvix::testing {

// points 1..pointCount at whole coordinates in [0, 100), some labelled (also slots beyond
// the count), with radii, marks and the renderer's fields set; entries of 0 to
// maxLinePoints points and planes with the closing slot in use, some with room beyond
// their count, their numbers mostly points but also 0, negative and beyond the points.
inline Scene randomScene(std::mt19937& random, std::int32_t points, std::int32_t lines)
{
    auto below = [&](int n) { return int(random() % unsigned(n)); };
    Scene scene;
    scene.pointCount = points;
    scene.lineCount = lines;
    scene.pointReserve = 3;
    scene.lineReserve = 2;
    allocate(scene);
    for (std::size_t i = 1; i < scene.points.size(); ++i) {
        Point3& point = scene.points[i];
        point.x = below(100);
        point.y = below(100);
        point.z = below(7) - 3;
        point.radius = below(4) == 0 ? 0.5 : 0;
        scene.pointMarks[i] = below(5) == 0 ? 99 : 0;
        if (below(3) == 0)
            scene.pointLabels.set(i, below(4) == 0 ? "[TEXT/1/2/3/x]" : "p" + std::to_string(i));
    }
    for (std::int32_t k = 1; k <= lines; ++k) {
        LineEntry& entry = scene.lines[std::size_t(k)];
        entry.isPlane = below(3) == 0;
        entry.red = std::uint8_t(below(256));
        entry.blue = std::uint8_t(below(256));
        const int count = below(8) == 0 ? scene.maxLinePoints + (entry.isPlane ? 1 : 0) : below(7);
        std::vector<std::int32_t> numbers;
        for (int j = 0; j < count; ++j)
            numbers.push_back(below(12) == 0 ? below(points + 4) - 2 : 1 + below(points));
        if (entry.isPlane && !numbers.empty())
            numbers.back() = numbers.front();
        if (below(4) == 0)
            reserveLine(scene, k, count + 3);
        setLinePoints(scene, k, numbers);
        if (below(2) == 0)
            scene.lineLabels.set(std::size_t(k), "Obj/l" + std::to_string(k));
    }
    scene.planeCount = 1;
    return scene;
}

// Everything of the tables that an operation may change, slot by slot.
struct TableState {
    std::int32_t pointCount = 0, lineCount = 0, planeCount = 0;
    std::vector<std::string> points; // per slot: fields and label as text
    std::vector<std::string> lines;  // per slot: fields, label, room and every position
    std::size_t storedNumbers = 0;
    bool operator==(const TableState&) const = default;
};

inline TableState tableState(const Scene& scene)
{
    TableState state{scene.pointCount, scene.lineCount, scene.planeCount, {}, {}, storedPointNumbers(scene)};
    for (std::size_t i = 0; i < scene.points.size(); ++i) {
        const Point3& p = scene.points[i];
        state.points.push_back(std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z) + " r" +
                               std::to_string(p.radius) + " m" + std::to_string(scene.pointMark(std::int32_t(i))) + " '" +
                               std::string(scene.pointLabel(std::int32_t(i))) + "'");
    }
    for (std::size_t k = 0; k < scene.lines.size(); ++k) {
        const LineEntry& e = scene.lines[k];
        std::string text = std::to_string(e.count) + (e.isPlane ? " plane " : " line ") + std::to_string(e.red) + "/" +
                           std::to_string(e.green) + "/" + std::to_string(e.blue) + " '" +
                           std::string(scene.lineLabel(std::int32_t(k))) + "' room " +
                           std::to_string(scene.lineRoom(std::int32_t(k))) + ":";
        for (std::size_t j = 1; j < scene.pointSlots(); ++j)
            text += " " + std::to_string(scene.pointOf(std::int32_t(k), std::int32_t(j)));
        state.lines.push_back(text);
    }
    return state;
}

// The first slot in which two states differ, for the failure message.
inline std::string firstDifference(const TableState& got, const TableState& expected)
{
    if (got.pointCount != expected.pointCount || got.lineCount != expected.lineCount ||
        got.planeCount != expected.planeCount)
        return "counts " + std::to_string(got.pointCount) + "/" + std::to_string(got.lineCount) + " instead of " +
               std::to_string(expected.pointCount) + "/" + std::to_string(expected.lineCount);
    for (std::size_t i = 0; i < got.points.size() && i < expected.points.size(); ++i)
        if (got.points[i] != expected.points[i])
            return "point " + std::to_string(i) + ": " + got.points[i] + " instead of " + expected.points[i];
    for (std::size_t k = 0; k < got.lines.size() && k < expected.lines.size(); ++k)
        if (got.lines[k] != expected.lines[k])
            return "entry " + std::to_string(k) + ": " + got.lines[k] + " instead of " + expected.lines[k];
    if (got.storedNumbers != expected.storedNumbers)
        return "stored numbers " + std::to_string(got.storedNumbers) + " instead of " +
               std::to_string(expected.storedNumbers);
    return "table sizes";
}

} // namespace kuvix::testing
