#include "core/model/scene.h"

#include "core/model/line_store.h"
#include "core/model/view_params.h"

#include <algorithm>
#include <utility>
#include <array>

namespace kuvix {

namespace {

// Refills a table with size copies of value. Its storage is kept when the new size needs at
// least half of it, so loading a file again (as a change of language does) touches no fresh
// memory, while the tables of a much larger earlier file are still given back.
template <typename T>
void refill(std::vector<T>& table, std::size_t size, const T& value)
{
    if (size < table.capacity() / 2)
        std::vector<T>(size, value).swap(table);
    else
        table.assign(size, value);
}

} // namespace

void allocate(Scene& scene)
{
    scene.maxLinePoints = std::max(scene.maxLinePoints, std::int32_t(38));
    scene.pointCapacity = scene.pointCount + scene.pointReserve;
    scene.lineCapacity = scene.lineCount + scene.lineReserve;
    assert(scene.pointCapacity >= 0 && scene.lineCapacity >= 0);

    // The large tables are made empty without writing them: the parse writes each
    // element once, and the pages it has not reached yet cost no memory meanwhile.
    refillZeroed(scene.points, std::size_t(scene.pointCapacity) + 1);
    refillZeroed(scene.pointMarks, scene.points.size());
    scene.pointLabels.reset(scene.points.size());
    refill(scene.lines, std::size_t(scene.lineCapacity) + 1, LineEntry{});
    scene.lineLabels.reset(scene.lines.size());
    refillZeroed(scene.lineRows, scene.lines.size());
    // The store starts with position 0 of the first row, which is never used. Its storage is
    // kept, by the rule of the tables, when the rows the new tables can hold would need at
    // least half of it: a file loaded again then fills the store in pages it already has.
    const std::size_t rowsAtMost = std::min<std::size_t>(std::size_t(std::max<std::int64_t>(scene.pointNumberLimit, 0)),
                                                         scene.lines.size() * (std::size_t(scene.maxLinePoints) + 1));
    if (rowsAtMost < scene.linePoints.capacity() / 2) {
        ZeroedVector<std::int32_t>(1).swap(scene.linePoints);
    } else {
        scene.linePoints.clear();
        scene.linePoints.resize(1);
    }
    scene.lineHoles = 0;
    refill(scene.sortTable, scene.lines.size(), SortRow{});
}

namespace {

// A label table with at least `size` slots, keeping the labels it holds.
void growLabels(LabelTable& table, std::size_t size)
{
    if (table.size() >= size)
        return;
    LabelTable grown;
    grown.reset(size);
    for (std::size_t i = 0; i < table.size(); ++i)
        grown.set(i, table[i]);
    table = std::move(grown);
}

} // namespace

void growTables(Scene& scene, std::int32_t points, std::int32_t lines, std::int32_t pointsPerLine)
{
    assert(points >= 0 && lines >= 0 && pointsPerLine >= 0);
    scene.pointCapacity = std::max(scene.pointCapacity, points);
    scene.lineCapacity = std::max(scene.lineCapacity, lines);
    scene.maxLinePoints = std::max(scene.maxLinePoints, pointsPerLine);
    const std::size_t pointSlots = std::max(scene.points.size(), std::size_t(scene.pointCapacity) + 1);
    const std::size_t lineSlots = std::max(scene.lines.size(), std::size_t(scene.lineCapacity) + 1);
    scene.points.resize(pointSlots);
    scene.pointMarks.resize(pointSlots);
    growLabels(scene.pointLabels, pointSlots);
    // New entries start without room in the store, as allocate leaves them.
    scene.lines.resize(lineSlots);
    growLabels(scene.lineLabels, lineSlots);
    scene.lineRows.resize(lineSlots);
    scene.sortTable.resize(lineSlots);
}

void deletePoint(Scene& scene, std::int32_t p)
{
    assert(p >= 1 && p <= scene.pointCount);
    for (std::int32_t k = 1; k <= scene.lineCount; ++k) {
        for (std::int32_t j = scene.lines[std::size_t(k)].count; j >= 1; --j) {
            const std::int32_t number = std::as_const(scene).pointOf(k, j);
            if (number == p)
                removePoint(scene, k, j);
            else if (number > p)
                scene.pointOf(k, j) = number - 1;
        }
    }
    for (std::int32_t k = scene.lineCount; k >= 1; --k)
        if (scene.lines[std::size_t(k)].count < 2)
            deleteLine(scene, k);
    for (std::int32_t i = p; i < scene.pointCount; ++i) {
        Point3& target = scene.points[std::size_t(i)];
        const Point3& source = scene.points[std::size_t(i) + 1];
        target.x = source.x;
        target.y = source.y;
        target.z = source.z;
        target.radius = source.radius;
        scene.pointMark(i) = scene.pointMark(i + 1);
    }
    Point3& last = scene.points[std::size_t(scene.pointCount)];
    last.x = last.y = last.z = 0;
    last.radius = 0;
    scene.pointMark(scene.pointCount) = 0;
    --scene.pointCount;
}

void deleteLine(Scene& scene, std::int32_t k)
{
    assert(k >= 1);
    if (scene.lineCount <= 0)
        return;
    const std::int32_t last = scene.lineCount;
    clearEntry(scene, k);
    for (std::int32_t line = k; line < last; ++line)
        moveEntry(scene, line + 1, line);
    scene.lineCount = last - 1;
}

namespace {

struct StartPoint {
    std::int8_t x, y, z;
};

// The frame: front face at z = 17, back face at z = -17, each an outer and an inner ring.
// Then the glyphs "3", "-" and "D" floating inside at z = 7.
constexpr std::array<StartPoint, 53> startPoints{{
    {-65, -40, 17}, {-65, 40, 17}, {65, 40, 17}, {65, -40, 17},
    {-60, -35, 17}, {-60, 35, 17}, {60, 35, 17}, {60, -35, 17},
    {-65, -40, -17}, {-65, 40, -17}, {65, 40, -17}, {65, -40, -17},
    {-60, -35, -17}, {-60, 35, -17}, {60, 35, -17}, {60, -35, -17},
    {-50, 10, 7}, {-50, 20, 7}, {-45, 25, 7}, {-20, 25, 7}, {-15, 20, 7}, {-15, 5, 7},
    {-20, 0, 7}, {-15, -5, 7}, {-15, -20, 7}, {-20, -25, 7}, {-45, -25, 7}, {-50, -20, 7},
    {-50, -10, 7}, {-35, -10, 7}, {-35, -15, 7}, {-30, -15, 7}, {-30, -5, 7}, {-42, -5, 7},
    {-42, 5, 7}, {-30, 5, 7}, {-30, 15, 7}, {-35, 15, 7}, {-35, 10, 7},
    {-10, -5, 7}, {-10, 5, 7}, {10, 5, 7}, {10, -5, 7},
    {15, -25, 7}, {15, 25, 7}, {45, 25, 7}, {50, 20, 7}, {50, -20, 7}, {45, -25, 7},
    {30, -15, 7}, {30, 15, 7}, {35, 15, 7}, {35, -15, 7},
}};

struct StartLine {
    const char* label;
    std::array<std::int8_t, 5> points; // unused positions are 0
};

constexpr std::array<StartLine, 22> startLines{{
    {"Rahmen", {1, 2, 3, 4, 1}}, {"Rahmen", {5, 6, 7, 8, 5}},
    {"Rahmen", {9, 10, 11, 12, 9}}, {"Rahmen", {13, 14, 15, 16, 13}},
    {"Rahmen", {9, 1}}, {"Rahmen", {13, 5}}, {"Rahmen", {14, 6}}, {"Rahmen", {10, 2}},
    {"Rahmen", {11, 3}}, {"Rahmen", {15, 7}}, {"Rahmen", {16, 8}}, {"Rahmen", {12, 4}},
    {"3", {17, 18, 19, 20, 21}}, {"3", {21, 22, 23, 24, 25}}, {"3", {25, 26, 27, 28, 29}},
    {"3", {29, 30, 31, 32, 33}}, {"3", {33, 34, 35, 36, 37}}, {"3", {37, 38, 39, 17}},
    {"-", {40, 41, 42, 43, 40}},
    {"D", {44, 45, 46, 47, 48}}, {"D", {48, 49, 44}}, {"D", {50, 51, 52, 53, 50}},
}};

} // namespace

void buildStartObject(Scene& scene, ViewParams& view, int bufferWidth, int bufferHeight)
{
    if (scene.pointCount != 0 && scene.lineCount != 0)
        return;
    scene.pointCount = std::int32_t(startPoints.size());
    scene.lineCount = std::int32_t(startLines.size());
    scene.planeCount = 0;
    scene.objectCount = 1;
    allocate(scene);

    for (std::size_t i = 0; i < startPoints.size(); ++i) {
        Point3& point = scene.points[i + 1];
        point.x = startPoints[i].x;
        point.y = startPoints[i].y;
        point.z = startPoints[i].z;
    }
    fitView(view, scene, bufferWidth, bufferHeight);

    for (std::size_t i = 0; i < startLines.size(); ++i) {
        const std::int32_t line = std::int32_t(i) + 1;
        std::int32_t numbers[5];
        std::size_t count = 0;
        for (std::int8_t number : startLines[i].points)
            if (number != 0)
                numbers[count++] = number;
        setLinePoints(scene, line, std::span<const std::int32_t>(numbers, count));
        scene.lineLabels.set(std::size_t(line), startLines[i].label);
    }
}

} // namespace kuvix
