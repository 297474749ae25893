#include "core/model/scene_deletion.h"

#include "core/model/line_store.h"

#include <cassert>

namespace kuvix {

void keepEntryAt(Scene& scene, std::int32_t from, std::int32_t to) { moveEntry(scene, from, to); }

void dropEntry(Scene& scene, std::int32_t k) { clearEntry(scene, k); }

std::int32_t deleteLines(Scene& scene, const std::vector<bool>& doomed)
{
    assert(doomed.size() > std::size_t(scene.lineCount));
    return deleteLinesWhere(scene, [&](std::int32_t k) { return bool(doomed[std::size_t(k)]); });
}

void deletePoints(Scene& scene, const std::vector<bool>& doomed)
{
    const std::int32_t count = scene.pointCount;
    assert(doomed.size() > std::size_t(count));
    // newNumber[p]: the number point p has afterwards, 0 for a doomed one.
    std::vector<std::int32_t> newNumber(std::size_t(count) + 1, 0);
    std::int32_t kept = 0;
    for (std::int32_t p = 1; p <= count; ++p)
        if (!doomed[std::size_t(p)])
            newNumber[std::size_t(p)] = ++kept;
    const std::int32_t gone = count - kept;
    if (gone == 0)
        return;

    // The references. A number above the points drops once per doomed point, as each
    // deletion lowers it; numbers of 0 and below are left for the syntax analysis.
    for (std::int32_t k = 1; k <= scene.lineCount; ++k) {
        LineEntry& entry = scene.lines[std::size_t(k)];
        if (entry.count <= 0)
            continue;
        std::int32_t* points = reserveLine(scene, k, entry.count);
        std::int32_t write = 1;
        for (std::int32_t j = 1; j <= entry.count; ++j) {
            const std::int32_t number = points[j];
            if (number <= 0)
                points[write++] = number;
            else if (number > count)
                points[write++] = number - gone;
            else if (const std::int32_t renumbered = newNumber[std::size_t(number)]; renumbered != 0)
                points[write++] = renumbered;
        }
        for (std::int32_t j = write; j <= entry.count; ++j)
            points[j] = 0;
        entry.count = write - 1;
    }
    deleteLinesWhere(scene, [&](std::int32_t k) { return scene.lines[std::size_t(k)].count < 2; });

    // The points move down with what deletePoint moves; the slots of the other fields
    // (labels, the renderer's results) stay with their numbers.
    for (std::int32_t p = 1; p <= count; ++p) {
        const std::int32_t to = newNumber[std::size_t(p)];
        if (to == 0 || to == p)
            continue;
        Point3& target = scene.points[std::size_t(to)];
        const Point3& source = scene.points[std::size_t(p)];
        target.x = source.x;
        target.y = source.y;
        target.z = source.z;
        target.radius = source.radius;
        scene.pointMark(to) = scene.pointMark(p);
    }
    for (std::int32_t p = kept + 1; p <= count; ++p) {
        Point3& freed = scene.points[std::size_t(p)];
        freed.x = freed.y = freed.z = 0;
        freed.radius = 0;
        scene.pointMark(p) = 0;
    }
    scene.pointCount = kept;
}

} // namespace kuvix
