#include "editor/undo_snapshot.h"

#include <algorithm>

namespace kuvix::editor {

void takeSnapshot(const Scene& scene, UndoSnapshot& snapshot)
{
    snapshot = UndoSnapshot{};
    UndoSnapshot taken;
    taken.maxLinePoints = scene.maxLinePoints;
    taken.points.resize(std::size_t(scene.pointCount) + 1);
    for (std::int32_t i = 1; i <= scene.pointCount; ++i) {
        const Point3& point = scene.points[std::size_t(i)];
        taken.points[std::size_t(i)] = {point.x, point.y, point.z, point.label};
    }
    taken.entries.resize(std::size_t(scene.lineCount) + 1);
    for (std::int32_t k = 1; k <= scene.lineCount; ++k) {
        UndoSnapshot::SavedEntry& saved = taken.entries[std::size_t(k)];
        saved.entry = scene.lines[std::size_t(k)];
        saved.entry.count = std::clamp<std::int32_t>(saved.entry.count, 0, std::int32_t(scene.pointSlots()) - 1);
        // Every position up to the count: a plane may use the closing slot.
        const std::int32_t* row = scene.pointList(k);
        saved.points.assign(row, row + saved.entry.count + 1);
    }
    taken.pointCount = scene.pointCount;
    taken.lineCount = scene.lineCount;
    snapshot = std::move(taken);
}

bool hasSnapshot(const UndoSnapshot& snapshot) { return snapshot.pointCount > 0 && snapshot.lineCount > 0; }

void restoreSnapshot(Scene& scene, const UndoSnapshot& snapshot)
{
    growTables(scene, snapshot.pointCount, snapshot.lineCount, snapshot.maxLinePoints);
    for (std::int32_t i = 1; i <= snapshot.pointCount; ++i) {
        const UndoSnapshot::SavedPoint& saved = snapshot.points[std::size_t(i)];
        Point3& point = scene.points[std::size_t(i)];
        point.x = saved.x;
        point.y = saved.y;
        point.z = saved.z;
        point.label = saved.label;
    }
    for (std::int32_t k = 1; k <= std::max(snapshot.lineCount, scene.lineCount); ++k) {
        LineEntry& line = scene.lines[std::size_t(k)];
        if (k > snapshot.lineCount) {
            line.count = 0;
            line.isPlane = false;
            for (std::size_t j = 0; j < scene.pointSlots(); ++j)
                scene.pointOf(k, std::int32_t(j)) = 0;
            continue;
        }
        const UndoSnapshot::SavedEntry& saved = snapshot.entries[std::size_t(k)];
        line = saved.entry;
        for (std::size_t j = 0; j < scene.pointSlots(); ++j)
            scene.pointOf(k, std::int32_t(j)) = j < saved.points.size() ? saved.points[j] : 0;
    }
    scene.pointCount = snapshot.pointCount;
    scene.lineCount = snapshot.lineCount;
}

} // namespace kuvix::editor
