#include "core/plane_sort.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kuvix {

std::int32_t depthKey(const Scene& scene, std::int32_t line)
{
    const std::int32_t count = scene.lines[std::size_t(line)].count;
    const std::int32_t* numbers = scene.pointList(line);
    double sum = 0;
    for (std::int32_t j = 1; j <= count; ++j)
        sum += scene.points[std::size_t(numbers[j])].depth;
    const double key = sum / count * 100;
    // An entry without points has no depth (0 / 0); it counts as the farthest, like one
    // beyond the largest key.
    if (!(key < 2147483647.0))
        return std::numeric_limits<std::int32_t>::max();
    if (key <= -2147483648.0)
        return std::numeric_limits<std::int32_t>::min();
    return std::int32_t(key);
}

void exchangeSort(std::span<SortRow> rows, std::int32_t lo, std::int32_t hi, PlaneSortScratch& scratch)
{
    // The ranges still to sort. The smaller part of every split is sorted first and the
    // larger one waits, so the stack stays logarithmic however unlucky the order; the two
    // parts are disjoint, so the order in which they are sorted does not change the result.
    auto& ranges = scratch.ranges;
    ranges.clear();
    if (lo < hi)
        ranges.emplace_back(lo, hi);
    while (!ranges.empty()) {
        auto [first, last] = ranges.back();
        ranges.pop_back();
        while (first < last) {
            std::int32_t p = first, i = first, j = last;
            while (i != j) {
                if (rows[std::size_t(j)].key <= rows[std::size_t(i)].key) {
                    std::swap(rows[std::size_t(i)], rows[std::size_t(j)]);
                    p = i + j - p;
                }
                if (p == i)
                    --j;
                else
                    ++i;
            }
            // Parts first..i-1 and j+1..last (i == j is the pivot's place).
            const std::int32_t leftSize = i - 1 - first;
            const std::int32_t rightSize = last - (j + 1);
            if (leftSize < rightSize) {
                if (rightSize > 0)
                    ranges.emplace_back(j + 1, last);
                last = i - 1;
            } else {
                if (leftSize > 0)
                    ranges.emplace_back(first, i - 1);
                first = j + 1;
            }
        }
    }
}

namespace {

// Sorts rows by key in three stable passes of eleven bits each (keys taken as unsigned
// with the sign bit flipped, so negative keys come first).
void radixSort(std::vector<SortRow>& rows, std::vector<SortRow>& buffer)
{
    constexpr int digitBits = 11;
    constexpr std::uint32_t digits = 1u << digitBits;
    buffer.resize(rows.size());
    auto digitOf = [](const SortRow& row, int pass) {
        return ((std::uint32_t(row.key) ^ 0x80000000u) >> (pass * digitBits)) & (digits - 1);
    };
    for (int pass = 0; pass < 3; ++pass) {
        std::uint32_t start[digits] = {};
        for (const SortRow& row : rows)
            ++start[digitOf(row, pass)];
        std::uint32_t position = 0;
        for (std::uint32_t& slot : start) {
            const std::uint32_t count = slot;
            slot = position;
            position += count;
        }
        for (const SortRow& row : rows)
            buffer[start[digitOf(row, pass)]++] = row;
        rows.swap(buffer);
    }
}

} // namespace

void sortRowsByKey(std::span<SortRow> rows, std::int32_t lo, std::int32_t hi, PlaneSortScratch& scratch)
{
    if (hi - lo < 1)
        return;
    auto& sorted = scratch.rows;
    sorted.assign(rows.begin() + lo, rows.begin() + hi + 1);
    radixSort(sorted, scratch.buffer);
    const bool keysRepeat =
        std::adjacent_find(sorted.begin(), sorted.end(),
                           [](const SortRow& a, const SortRow& b) { return a.key == b.key; }) != sorted.end();
    if (keysRepeat)
        exchangeSort(rows, lo, hi, scratch);
    else
        std::copy(sorted.begin(), sorted.end(), rows.begin() + lo);
}

void sortPlanes(Scene& scene, PlaneSortScratch& scratch)
{
    const std::int32_t count = scene.lineCount;
    for (std::int32_t line = 1; line <= count; ++line)
        scene.sortTable[std::size_t(line)] = SortRow{depthKey(scene, line), line};
    sortRowsByKey(scene.sortTable, 1, count, scratch);
}

} // namespace kuvix
