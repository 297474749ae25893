#pragma once
#include "core/scene.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace kuvix {

// Storage the sort reuses from frame to frame.
struct PlaneSortScratch {
    std::vector<SortRow> rows;
    std::vector<SortRow> buffer;
    std::vector<std::pair<std::int32_t, std::int32_t>> ranges;
};

// The depth key of one entry: the mean depth of its points times 100, truncated toward
// zero, at most 2147483647 (and at least -2147483648).
std::int32_t depthKey(const Scene& scene, std::int32_t line);

// Refills rows 1..lineCount of the sort table with (depthKey, entry) and sorts them by key
// into non-decreasing order, the farthest entry last.
void sortPlanes(Scene& scene, PlaneSortScratch& scratch);

// Sorts rows[lo..hi] (inclusive) by key with the pivot-walking exchange sort whose order
// of equal keys the drawing order has always had: the pivot starts at lo; while the two
// ends differ, a row at the far end whose key is not above the pivot's changes place with
// the pivot and the pivot moves there; then the end away from the pivot steps inward.
void exchangeSort(std::span<SortRow> rows, std::int32_t lo, std::int32_t hi, PlaneSortScratch& scratch);

// The same order as exchangeSort, found in O(n log n) when all keys differ (then every
// correct sort agrees) and by exchangeSort when some repeat.
void sortRowsByKey(std::span<SortRow> rows, std::int32_t lo, std::int32_t hi, PlaneSortScratch& scratch);

} // namespace kuvix
