#pragma once
#include "core/scene.h"

#include <cstdint>
#include <span>
#include <vector>

namespace kuvix {

// A range of the sort table still to sort; whether the key tree's nodes inside it
// describe the rows it holds now, and if not, how many rows its splits have stepped over
// one by one beyond short scans since they last did.
struct SortRange {
    std::int32_t lo = 0;
    std::int32_t hi = 0;
    bool treeCurrent = false;
    std::int32_t scanned = 0;
};

// The lowest and highest key below one node of the key tree.
struct KeyBounds {
    std::int32_t low = 0;
    std::int32_t high = 0;
};

// Storage the sort reuses from frame to frame.
struct PlaneSortScratch {
    std::vector<SortRow> rows;
    std::vector<SortRow> buffer;
    std::vector<SortRange> ranges;
    std::vector<KeyBounds> tree;
    std::vector<std::int32_t> changedLeft;
    std::vector<std::int32_t> changedRight;
    std::vector<std::int32_t> nodes;
};

// The depth key of one entry: the mean depth of its points times 100, truncated toward
// zero, at most 2147483647 (and at least -2147483648). `depths` holds the frame's depth of
// every point, by point number.
std::int32_t depthKey(const Scene& scene, const double* depths, std::int32_t line);

// Refills rows 1..lineCount of the sort table with (depthKey, entry) and sorts them by key
// into non-decreasing order, the farthest entry last.
void sortPlanes(Scene& scene, const double* depths, PlaneSortScratch& scratch);

// Sorts rows[lo..hi] (inclusive) by key into the order of the pivot-walking exchange sort
// whose order of equal keys the drawing order has always had:
//
//   sort(lo, hi): the pivot p starts at lo, i at lo, j at hi. While i != j: if key(j) <=
//   key(i), rows i and j change places and p moves to the other end (p = i + j - p);
//   then if p == i, j steps down, otherwise i steps up. Then sort(lo, i - 1) and
//   sort(j + 1, hi) where those hold more than one row.
//
// The result is that sort's, row for row, equal keys included, but found without its
// cost on ordered keys (one level per row and a full scan per level). Why the order is
// the same:
//
// - The two parts of a split are disjoint, so the order in which they are sorted does not
//   matter. The larger part waits on a list and the smaller one is sorted first, so the
//   list stays logarithmic in length; there is no recursion.
// - Within one split the pivot's key P is fixed. The pivot always stands at i or at j.
//   While it stands at i, the step compares row j with P and either leaves row j in place
//   and steps j down, or (key(j) <= P) exchanges it; while it stands at j, the same holds
//   for row i and key(i) >= P. Every exchange writes only rows i and j, and the end that
//   is not the pivot steps inward right after, so the rows strictly between i and j are
//   the ones the split started with until a scan reaches them.
// - Hence a run of steps that exchanges nothing ends exactly at the first row from the
//   moving end whose key is not above P (or not below P). Searching for that row in a
//   tree of the lowest and highest key below each node, instead of stepping to it, gives
//   the same row and therefore the same exchange. The tree reads the rows as they are
//   when it is built and is brought up to date for every row a split exchanged before a
//   later split searches there.
// - A run of steps in which both ends exchange at once (pivot at i, key(j) <= P, then
//   key(i + 1) >= P, ...) moves rows j, j - 1, ... to i, i + 1, ... and rows i + 1,
//   i + 2, ... to j, j - 1, ...; it is done as those moves, each row tested exactly as the
//   step tests it.
// - When a range starts with a group of rows of key P and every later row lies above P,
//   the split's first scan stops at the group's last row, and from there on the split
//   stays inside the group, exactly as a split of the group alone would; its right part
//   starts with the rest of the group, which again lies below everything after it. So
//   the group is sorted as if it stood alone and the sort goes on with the rows after it.
//   In a group of equal keys every step exchanges: the split reverses rows lo + 1..hi and
//   the pivot lands after floor(n / 2) rows, which is done as a reversal and a rotation.
//   Keys in non-decreasing order are such groups one after the other.
//
// Cost: the exchanges of one split number at most twice its smaller part plus one, and a
// row lies in the smaller part of at most log2(n) splits, so all splits together exchange
// O(n log n) times. They search at most once per exchange and once more per split, each
// search costs O(log n), and bringing the tree up to date costs at most that per
// exchanged row. Scans step over rows one by one only a few at a time where a tree is
// current, and elsewhere only until that has cost as much as building one; short ranges
// are split step by step. Keys that are all distinct have only one sorted order, which a
// radix sort finds directly.
void sortRowsByKey(std::span<SortRow> rows, std::int32_t lo, std::int32_t hi, PlaneSortScratch& scratch);

// The same sort without the first look at the whole table for ordered or distinct keys.
void exchangeSort(std::span<SortRow> rows, std::int32_t lo, std::int32_t hi, PlaneSortScratch& scratch);

} // namespace kuvix
