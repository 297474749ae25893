#include "editor/framed_line_edits.h"

#include "core/line_store.h"
#include "core/scene_deletion.h"
#include "core/table_slots.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace kuvix::editor {

namespace {

using Numbers = std::vector<std::int32_t>;

bool contains(const Scene& scene, std::int32_t k, std::int32_t point)
{
    const std::int32_t* points = scene.pointList(k);
    return std::find(points + 1, points + 1 + scene.lines[std::size_t(k)].count, point) !=
           points + 1 + scene.lines[std::size_t(k)].count;
}

// The pieces of entry k cut at every occurrence of `point`, which ends one piece and
// begins the next; pieces of fewer than 2 points are left out.
std::vector<Numbers> piecesOf(const Scene& scene, std::int32_t k, std::int32_t point)
{
    std::vector<Numbers> pieces;
    Numbers current;
    const std::int32_t* points = scene.pointList(k);
    for (std::int32_t j = 1; j <= scene.lines[std::size_t(k)].count; ++j) {
        current.push_back(points[j]);
        if (points[j] == point) {
            pieces.push_back(std::move(current));
            current = Numbers{point};
        }
    }
    pieces.push_back(std::move(current));
    std::erase_if(pieces, [](const Numbers& piece) { return piece.size() < 2; });
    return pieces;
}

std::int64_t usableLines(const Scene& scene)
{
    return std::min<std::int64_t>(scene.lineCapacity, std::int64_t(scene.lineSlots()) - 1);
}

} // namespace

void untieFramedLines(Scene& scene, const FramedPoints& framed)
{
    deleteLinesWhere(scene, [&](std::int32_t k) { return framed.holdsLine(scene, k); });
}

namespace {

// The points no entry 1 .. lineCount refers to.
std::vector<bool> unusedPoints(const Scene& scene)
{
    std::vector<bool> unused(std::size_t(scene.pointCount) + 1, true);
    for (std::int32_t k = 1; k <= scene.lineCount; ++k) {
        const std::int32_t* points = scene.pointList(k);
        for (std::int32_t j = 1; j <= scene.lines[std::size_t(k)].count; ++j)
            if (points[j] >= 1 && points[j] <= scene.pointCount)
                unused[std::size_t(points[j])] = false;
    }
    return unused;
}

} // namespace

// Whether an entry is framed depends on where its points lie, which neither removing entries
// nor deleting points changes, so the frame is judged once for all entries. A point of two
// framed entries goes with them unless an entry that stays uses it; then the marked points
// no remaining entry uses are deleted in one pass, which renumbers the points and removes
// the lines left with fewer than 2 points as deleting them one by one would.
void deleteFramedLines(Scene& scene, const FramedPoints& framed)
{
    const std::int32_t deleted = deleteLinesWhere(scene, [&](std::int32_t k) {
        if (!framed.holdsLine(scene, k))
            return false;
        const std::int32_t* points = scene.pointList(k);
        for (std::int32_t j = 1; j <= scene.lines[std::size_t(k)].count; ++j)
            if (points[j] >= 1 && points[j] <= scene.pointCount)
                scene.points[std::size_t(points[j])].mark = markedPoint;
        return true;
    });
    if (deleted == 0)
        return;
    std::vector<bool> doomed = unusedPoints(scene);
    doomed[0] = false;
    for (std::int32_t i = 1; i <= scene.pointCount; ++i) {
        Point3& point = scene.points[std::size_t(i)];
        if (point.mark != markedPoint)
            doomed[std::size_t(i)] = false;
        else if (!doomed[std::size_t(i)])
            point.mark = 0;
    }
    deletePoints(scene, doomed);
}

// Framed points are judged by where they lie, which erasing others does not change.
void eraseFramedPoints(Scene& scene, const FramedPoints& framed)
{
    std::vector<bool> doomed(std::size_t(scene.pointCount) + 1, false);
    for (std::int32_t i = 1; i <= scene.pointCount; ++i)
        doomed[std::size_t(i)] = framed[i];
    deletePoints(scene, doomed);
}

UntieResult untieFramedPoints(Scene& scene, const FramedPoints& framed)
{
    for (std::int32_t i = 1; i <= scene.pointCount; ++i) {
        if (!framed[i])
            continue;
        Numbers through;
        for (std::int32_t k = 1; k <= scene.lineCount; ++k)
            if (contains(scene, k, i))
                through.push_back(k);
        // Each removal moves the later entries down one; the pieces go behind all of them.
        std::int32_t removed = 0;
        for (const std::int32_t original : through) {
            const std::int32_t k = original - removed;
            const std::vector<Numbers> pieces = piecesOf(scene, k, i);
            if (std::int64_t(scene.lineCount) + std::int64_t(pieces.size()) > usableLines(scene))
                return UntieResult::TooManyLines;
            for (const Numbers& piece : pieces) {
                ++scene.lineCount;
                clearEntry(scene, scene.lineCount);
                setLinePoints(scene, scene.lineCount, piece);
            }
            deleteLine(scene, k);
            ++removed;
        }
        for (std::int32_t k = 1; k <= scene.lineCount;) {
            const LineEntry& entry = scene.lines[std::size_t(k)];
            if (entry.count >= 1 && std::as_const(scene).pointOf(k, entry.count) == i)
                removePoint(scene, k, entry.count);
            if (entry.count >= 1 && std::as_const(scene).pointOf(k, 1) == i)
                removePoint(scene, k, 1);
            if (entry.count < 2)
                deleteLine(scene, k);
            else
                ++k;
        }
    }
    return UntieResult::Done;
}

void applyPlaneTemplate(Scene& scene)
{
    const LineEntry kind = scene.lines[0];
    for (std::int32_t k = 1; k <= scene.lineCount; ++k) {
        LineEntry& entry = scene.lines[std::size_t(k)];
        if (entry.count < 3 || !isMarkedLine(scene, k))
            continue;
        entry.isPlane = kind.isPlane;
        entry.red = kind.red;
        entry.green = kind.green;
        entry.blue = kind.blue;
        const std::int32_t first = std::as_const(scene).pointOf(k, 1);
        if (std::as_const(scene).pointOf(k, entry.count) == first)
            continue;
        if (entry.count < scene.maxLinePoints)
            appendPoint(scene, k, first);
        else
            scene.pointOf(k, entry.count) = first;
    }
}

void copyObjectBy(Scene& scene, const ObjectCounters& object, double dx, double dy, double dz)
{
    const std::int32_t points = scene.pointCount;
    const std::int32_t lines = scene.lineCount;
    for (std::int32_t q = 1; q <= object.objPoints; ++q) {
        const Point3 source = slots::pointAt(scene, std::int64_t(object.base) + q);
        Point3& copy = slots::pointAt(scene, std::int64_t(points) + q);
        copy = Point3{};
        copy.x = source.x + dx;
        copy.y = source.y + dy;
        copy.z = source.z + dz;
        scene.pointLabels.clear(std::size_t(points) + q);
    }
    for (std::int32_t q = 1; q <= object.objLines; ++q) {
        const std::int32_t source = object.lineBase + q;
        const std::int64_t target = std::int64_t(lines) + q;
        const LineEntry kind = slots::entryAt(scene, source);
        std::int32_t* row = slots::rowFor(scene, target, kind.count);
        const std::int32_t* from = scene.pointList(source);
        for (std::int32_t j = 1; j <= kind.count; ++j)
            row[j] = slots::pointNumber(scene, std::int64_t(from[j]) + object.objPoints);
        scene.lines[std::size_t(target)] = kind;
        scene.lineLabels.clear(std::size_t(target));
    }
    scene.pointCount += object.objPoints;
    scene.lineCount += object.objLines;
}

} // namespace kuvix::editor
