#pragma once
// Deleting many points or line entries of the scene at once. Deleting them one by one
// moves every later point and entry once per deletion; these mark what goes, remap the
// point numbers and compact the tables in one pass each, with the same result.
#include "core/model/scene.h"

#include <cstdint>
#include <vector>

namespace kuvix {

// Deletes every point p of 1..pointCount with doomed[p] (doomed has pointCount + 1
// elements; element 0 is not looked at). The scene is then exactly as after deletePoint
// for each of them, in any order: references to them leave every line, references above
// them drop by the number of doomed points below, lines left with fewer than 2 points go
// (all of them, once a point is deleted), the remaining points move down with their
// coordinates, radius and mark while labels stay with their numbers. With no point doomed
// nothing changes. O(points + lines + stored point numbers).
void deletePoints(Scene& scene, const std::vector<bool>& doomed);

// Deletes every entry k of 1..lineCount for which doomed(k) holds, k being its number
// before any deletion; the same as deleteLine for each of them, from the last up (or
// examining the same number again after a deletion, first to last). Returns how many went.
// O(lineCount).
template <typename Doomed>
std::int32_t deleteLinesWhere(Scene& scene, Doomed doomed);

// deleteLinesWhere for the entries with doomed[k] (lineCount + 1 elements).
std::int32_t deleteLines(Scene& scene, const std::vector<bool>& doomed);

// The moves of deleteLinesWhere: entry `from` (kept) into slot `to`, entry `k` (doomed)
// cleared.
void keepEntryAt(Scene& scene, std::int32_t from, std::int32_t to);
void dropEntry(Scene& scene, std::int32_t k);

template <typename Doomed>
std::int32_t deleteLinesWhere(Scene& scene, Doomed doomed)
{
    const std::int32_t count = scene.lineCount;
    std::int32_t kept = 0;
    for (std::int32_t k = 1; k <= count; ++k) {
        if (doomed(k))
            dropEntry(scene, k);
        else
            keepEntryAt(scene, k, ++kept);
    }
    scene.lineCount = kept;
    return count - kept;
}

} // namespace kuvix
