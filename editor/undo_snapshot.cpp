/*
 * Copies a scene's points, lines and labels into a snapshot and writes them back. The snapshot
 * holds its own strings and each line's points as a list, so later edits of the scene do not reach
 * it. Numbering starts at 1 as in the scene, which leaves slot 0 of both tables unused: 3 points
 * take 4 slots.
 */
#include "editor/undo_snapshot.h"

#include "core/model/line_store.h"

#include <algorithm>

namespace kuvix::editor {

void takeSnapshot(const Scene& scene, UndoSnapshot& snapshot)
{
    // The old snapshot is released first, so both need not fit in memory together. The new one is
    // built aside and moved in at the end; if an allocation throws, the caller's snapshot stays
    // empty and not half filled.
    snapshot = UndoSnapshot{};
    UndoSnapshot taken;
    taken.maxLinePoints = scene.maxLinePoints;
    taken.points.resize(std::size_t(scene.pointCount) + 1);
    for (std::int32_t i = 1; i <= scene.pointCount; ++i) {
        const Point3& point = scene.points[std::size_t(i)];
        taken.points[std::size_t(i)] = {point.x, point.y, point.z, std::string(scene.pointLabel(i))};
    }
    taken.entries.resize(std::size_t(scene.lineCount) + 1);
    for (std::int32_t k = 1; k <= scene.lineCount; ++k) {
        UndoSnapshot::SavedEntry& saved = taken.entries[std::size_t(k)];
        saved.entry = scene.lines[std::size_t(k)];
        saved.label = std::string(scene.lineLabel(k));
        // Every position up to the count: a plane may use the closing slot.
        saved.points.reserve(std::size_t(saved.entry.count));
        for (std::int32_t j = 1; j <= saved.entry.count; ++j)
            saved.points.push_back(scene.pointOf(k, j));
    }
    taken.pointCount = scene.pointCount;
    taken.lineCount = scene.lineCount;
    snapshot = std::move(taken);
}

// Both counts must be above 0, so a scene saved with points but no line does not count as a
// snapshot.
bool hasSnapshot(const UndoSnapshot& snapshot) { return snapshot.pointCount > 0 && snapshot.lineCount > 0; }

void restoreSnapshot(Scene& scene, const UndoSnapshot& snapshot)
{
    // Comes first, because the writes below index the tables up to the saved counts.
    growTables(scene, snapshot.pointCount, snapshot.lineCount, snapshot.maxLinePoints);
    for (std::int32_t i = 1; i <= snapshot.pointCount; ++i) {
        const UndoSnapshot::SavedPoint& saved = snapshot.points[std::size_t(i)];
        Point3& point = scene.points[std::size_t(i)];
        point.x = saved.x;
        point.y = saved.y;
        point.z = saved.z;
        scene.pointLabels.set(std::size_t(i), saved.label);
    }
    // scene.lineCount still holds the current count here: with 5 lines now and 3 saved, entries 4
    // and 5 are cleared. Setting the counts earlier would skip this.
    for (std::int32_t k = snapshot.lineCount + 1; k <= scene.lineCount; ++k)
        clearEntry(scene, k);
    for (std::int32_t k = 1; k <= snapshot.lineCount; ++k) {
        const UndoSnapshot::SavedEntry& saved = snapshot.entries[std::size_t(k)];
        LineEntry& line = scene.lines[std::size_t(k)];
        // Only the plane flag and colour are copied from the saved entry; the points go in through
        // setLinePoints.
        line.isPlane = saved.entry.isPlane;
        line.red = saved.entry.red;
        line.green = saved.entry.green;
        line.blue = saved.entry.blue;
        setLinePoints(scene, k, saved.points);
        scene.lineLabels.set(std::size_t(k), saved.label);
    }
    scene.pointCount = snapshot.pointCount;
    scene.lineCount = snapshot.lineCount;
}

} // namespace kuvix::editor
