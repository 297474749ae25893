/*
 * Sorts the marked points and entries to the back of their tables by exchanges, in three steps
 * that depend on their order. Points move first, then the references are renumbered, and only then
 * are entries tested, because that test needs references that lead to the moved marks.
 */
#include "editor/windowless/extract_marked.h"

#include "core/model/line_store.h"
#include "editor/windowless/framed_selection.h"

#include <numeric>
#include <utility>
#include <vector>

namespace kuvix::editor {

ObjectCounters extractMarked(Scene& scene)
{
    // The exchanges are made on the points at once and on the references once at the end:
    // held[s] is the old number of the point now in slot s.
    std::vector<std::int32_t> held(std::size_t(scene.pointCount) + 1);
    std::iota(held.begin(), held.end(), 0);
    std::int32_t n = 0;
    for (std::int32_t i = 1; i <= scene.pointCount - n;) {
        if (scene.pointMark(i) != markedPoint) {
            ++i;
            continue;
        }
        // i stays put after an exchange, because the point that came from the back has not been
        // tested yet.
        const std::int32_t last = scene.pointCount - n;
        std::swap(scene.points[std::size_t(i)], scene.points[std::size_t(last)]);
        std::swap(scene.pointMark(i), scene.pointMark(last));
        scene.pointLabels.swap(std::size_t(i), std::size_t(last));
        std::swap(held[std::size_t(i)], held[std::size_t(last)]);
        ++n;
    }
    // This inverts held, from old number to new slot. With points 1 and 3 of 4 marked, the slots
    // end up holding 4, 2, 3, 1, so a reference to 1 becomes 4.
    std::vector<std::int32_t> renumbered(held.size());
    for (std::int32_t slot = 0; slot <= scene.pointCount; ++slot)
        renumbered[std::size_t(held[std::size_t(slot)])] = slot;
    for (std::int32_t k = 1; k <= scene.lineCount; ++k) {
        for (std::int32_t j = 1; j <= scene.lines[std::size_t(k)].count; ++j) {
            std::int32_t& number = scene.pointOf(k, j);
            // Numbers outside the point table have no new slot and stay as they are.
            if (number >= 1 && number <= scene.pointCount)
                number = renumbered[std::size_t(number)];
        }
    }

    std::int32_t m = 0;
    for (std::int32_t j = 1; j <= scene.lineCount - m;) {
        if (!isMarkedLine(scene, j)) {
            ++j;
            continue;
        }
        swapEntries(scene, j, scene.lineCount - m);
        ++m;
    }
    ObjectCounters counters;
    counters.base = scene.pointCount - n;
    counters.objPoints = n;
    counters.lineBase = scene.lineCount - m;
    counters.objLines = m;
    return counters;
}

} // namespace kuvix::editor
