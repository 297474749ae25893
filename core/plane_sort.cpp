#include "core/plane_sort.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace kuvix {

std::int32_t depthKey(const Scene& scene, const double* depths, std::int32_t line)
{
    const std::int32_t count = scene.lines[std::size_t(line)].count;
    const std::int32_t* numbers = scene.pointList(line);
    double sum = 0;
    for (std::int32_t j = 1; j <= count; ++j)
        sum += depths[numbers[j]];
    const double key = sum / count * 100;
    // An entry without points has no depth (0 / 0); it counts as the farthest, like one
    // beyond the largest key.
    if (!(key < 2147483647.0))
        return std::numeric_limits<std::int32_t>::max();
    if (key <= -2147483648.0)
        return std::numeric_limits<std::int32_t>::min();
    return std::int32_t(key);
}

namespace {

// Scans step row by row this far before they search a current key tree: short scans are
// the common case and cost less than a search.
constexpr std::int32_t probeSteps = 16;

// Ranges of fewer rows than this are split step by step: even ordered, they cost at
// most shortRange / 2 steps per row.
constexpr std::int32_t shortRange = 64;

// A complete binary tree over the rows base .. base + leafCount - 1: node v (1 <= v <
// leafCount) holds the lowest and highest key of its leaves 2v and 2v + 1, and leaf
// leafCount + t is row base + t itself. A split of rows lo..hi searches only rows
// lo + 1..hi (row lo holds its pivot, and every later range that holds row lo starts
// there too), so the tree is current for a range when the nodes wholly inside rows
// lo + 1..hi are; nodes are read and written only there. Splits of disjoint ranges
// therefore never disturb each other's nodes, and other nodes may be stale.
class KeyTree {
public:
    KeyTree(std::span<SortRow> rows, std::int32_t base, std::int32_t size, std::vector<KeyBounds>& nodes)
        : rows_(rows), base_(base), leafCount_(std::bit_ceil(std::size_t(size))), nodes_(nodes)
    {
    }

    // Recomputes every node wholly inside rows lo..hi from the rows as they are now.
    void build(std::int32_t lo, std::int32_t hi)
    {
        if (nodes_.size() < leafCount_)
            nodes_.resize(leafCount_);
        const std::size_t a = relative(lo), b = relative(hi) + 1;
        for (std::size_t level = 1; (std::size_t(1) << level) <= leafCount_; ++level) {
            const std::size_t first = (a + (std::size_t(1) << level) - 1) >> level, end = b >> level;
            const std::size_t offset = leafCount_ >> level;
            for (std::size_t q = first; q < end; ++q)
                recompute(offset + q);
        }
    }

    // Recomputes the nodes wholly inside rows lo..hi above the given rows (ascending), as
    // far up as their bounds change; `level` is scratch storage. The nodes held the bounds
    // of the rows as they were before the rows changed.
    void refresh(std::span<const std::int32_t> changed, std::int32_t lo, std::int32_t hi,
                 std::vector<std::int32_t>& level)
    {
        const std::size_t a = relative(lo), b = relative(hi) + 1;
        level.clear();
        for (const std::int32_t row : changed) {
            const std::int32_t parent = std::int32_t((leafCount_ + relative(row)) >> 1);
            if (level.empty() || level.back() != parent)
                level.push_back(parent);
        }
        for (std::size_t height = 1; !level.empty(); ++height) {
            const std::size_t offset = leafCount_ >> height;
            std::size_t kept = 0;
            for (const std::int32_t node : level) {
                const std::size_t q = std::size_t(node) - offset;
                if ((q << height) < a || ((q + 1) << height) > b)
                    continue; // not wholly inside, and neither is any node above it
                const KeyBounds before = nodes_[std::size_t(node)];
                recompute(std::size_t(node));
                if (nodes_[std::size_t(node)].low == before.low && nodes_[std::size_t(node)].high == before.high)
                    continue; // nothing above it changes on its account
                const std::int32_t parent = node >> 1;
                if (parent > 0 && (kept == 0 || level[kept - 1] != parent))
                    level[kept++] = parent;
            }
            level.resize(kept);
        }
    }

    // The last row in lo..hi whose key is at most `key`, or lo - 1.
    std::int32_t lastAtMost(std::int32_t key, std::int32_t lo, std::int32_t hi) const
    {
        return nearest<End::Right>(key, lo, hi);
    }

    // The first row in lo..hi whose key is at least `key`, or hi + 1.
    std::int32_t firstAtLeast(std::int32_t key, std::int32_t lo, std::int32_t hi) const
    {
        return nearest<End::Left>(key, lo, hi);
    }

private:
    enum class End { Left, Right };

    // Whether a row below the node may be the one sought from that end: one with a key at
    // least `key` from the left, at most `key` from the right.
    template <End end>
    bool mayHold(std::size_t node, std::int32_t key) const
    {
        return end == End::Left ? highOf(node) >= key : lowOf(node) <= key;
    }

    // The nodes covering lo..hi are gathered first, those on the left edge from lo upward
    // and those on the right edge from hi upward, without branching on the positions'
    // bits; then they are tried in order from the given end.
    template <End end>
    std::int32_t nearest(std::int32_t key, std::int32_t lo, std::int32_t hi) const
    {
        std::size_t leftEdge[64], rightEdge[64];
        int leftCount = 0, rightCount = 0;
        for (std::size_t l = leafCount_ + relative(lo), r = leafCount_ + relative(hi) + 1; l < r; l >>= 1, r >>= 1) {
            const std::size_t takeLeft = l & 1, takeRight = r & 1;
            leftEdge[leftCount] = l;
            leftCount += int(takeLeft);
            l += takeLeft;
            r -= takeRight;
            rightEdge[rightCount] = r;
            rightCount += int(takeRight);
        }
        const std::size_t* nearEdge = end == End::Left ? leftEdge : rightEdge;
        const std::size_t* farEdge = end == End::Left ? rightEdge : leftEdge;
        const int nearCount = end == End::Left ? leftCount : rightCount;
        const int farCount = end == End::Left ? rightCount : leftCount;
        for (int k = 0; k < nearCount; ++k)
            if (mayHold<end>(nearEdge[k], key))
                return descend<end>(nearEdge[k], key);
        for (int k = farCount - 1; k >= 0; --k)
            if (mayHold<end>(farEdge[k], key))
                return descend<end>(farEdge[k], key);
        return end == End::Left ? hi + 1 : lo - 1;
    }

    // The row below the node nearest to the given end that is sought from there.
    template <End end>
    std::int32_t descend(std::size_t node, std::int32_t key) const
    {
        while (node < leafCount_) {
            const std::size_t nearChild = end == End::Left ? 2 * node : 2 * node + 1;
            node = nearChild ^ std::size_t(!mayHold<end>(nearChild, key));
        }
        return std::int32_t(std::size_t(base_) + node - leafCount_);
    }

    std::size_t relative(std::int32_t row) const { return std::size_t(row - base_); }
    std::int32_t leafKey(std::size_t node) const { return rows_[std::size_t(base_) + node - leafCount_].key; }
    std::int32_t lowOf(std::size_t node) const { return node >= leafCount_ ? leafKey(node) : nodes_[node].low; }
    std::int32_t highOf(std::size_t node) const { return node >= leafCount_ ? leafKey(node) : nodes_[node].high; }

    void recompute(std::size_t node)
    {
        nodes_[node] = KeyBounds{std::min(lowOf(2 * node), lowOf(2 * node + 1)),
                                 std::max(highOf(2 * node), highOf(2 * node + 1))};
    }

    std::span<SortRow> rows_;
    std::int32_t base_;
    std::size_t leafCount_;
    std::vector<KeyBounds>& nodes_;
};

// Splits rows lo..hi step by step, as the exchange sort is written, and returns the
// pivot's final row. Short ranges cost least this way.
std::int32_t splitStepByStep(std::span<SortRow> rows, std::int32_t lo, std::int32_t hi)
{
    std::int32_t p = lo, i = lo, j = hi;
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
    return i;
}

// One split of a range: the pivot walk of the exchange sort, its scans shortened by the
// key tree and its runs of exchanges at both ends done as plain moves.
class Split {
public:
    Split(std::span<SortRow> rows, KeyTree& tree, PlaneSortScratch& scratch, const SortRange& range)
        : rows_(rows), tree_(tree), scratch_(scratch), range_(range), pivot_(rows[std::size_t(range.lo)]),
          treeCurrent_(range.treeCurrent), scanned_(range.scanned)
    {
        scratch_.changedLeft.clear();
        scratch_.changedRight.clear();
    }

    struct Outcome {
        std::int32_t row;
        bool frontGroup;
    };

    // Runs the split and returns the pivot's final row; or, when the range starts with a
    // group of rows with the pivot's key and all later rows lie above it, leaves the rows
    // alone and returns the group's last row with frontGroup set. Such a split never
    // reaches the later rows (its first scan stops at the group's last row), so the
    // exchange sort sorts the group as if it stood alone and then goes on with the rest.
    Outcome run()
    {
        const std::int32_t key = pivot_.key;
        std::int32_t i = range_.lo, j = lastAtMost(range_.lo, range_.hi);
        std::int32_t same = i + 1;
        while (same <= j && keyAt(same) == key)
            ++same;
        if (same > j)
            return {j, true};
        while (j != i) {
            // The pivot stands at i and row j's key is not above it. Rounds in which row j
            // goes to i and row i + 1 to j while both keys allow it.
            std::int32_t rounds = 0;
            while (i + 2 * rounds + 1 < j && keyAt(j - rounds) <= key && keyAt(i + 1 + rounds) >= key)
                ++rounds;
            if (rounds > 0) {
                for (std::int32_t t = 0; t < rounds; ++t) {
                    const SortRow right = row(j - t);
                    row(j - t) = row(i + 1 + t);
                    row(i + t) = right;
                    changed(scratch_.changedLeft, i + t);
                    changed(scratch_.changedRight, j - t);
                }
                i += rounds;
                j -= rounds;
                row(i) = pivot_;
                j = lastAtMost(i, j);
                continue;
            }
            row(i) = row(j);
            row(j) = pivot_;
            changed(scratch_.changedLeft, i);
            ++i;
            // The pivot stands at j.
            i = firstAtLeast(i, j);
            if (i == j)
                break;
            row(j) = row(i);
            row(i) = pivot_;
            changed(scratch_.changedRight, j);
            --j;
            j = lastAtMost(i, j);
        }
        return {i, false};
    }

    // A part of the split (or the rows after a front group) as a range to sort. Where the
    // tree is current it is brought up to date for the rows the split changed there,
    // unless the part is too short ever to be searched or the split changed too much of it
    // (building the tree anew costs less then, and only if it is needed). Without a tree
    // the part carries the rows scanned one by one, so that the cost of long scans adds up
    // along a range and its parts until a tree is built.
    SortRange part(std::int32_t lo, std::int32_t hi, std::span<const std::int32_t> changedRows)
    {
        const std::int32_t size = hi - lo + 1;
        if (!treeCurrent_)
            return SortRange{lo, hi, false, std::int32_t(std::min<std::int64_t>(size, scanned_))};
        if (size <= probeSteps + 1 || std::int64_t(changedRows.size()) * 4 > size)
            return SortRange{lo, hi, false, 0};
        tree_.refresh(changedRows, lo + 1, hi, scratch_.nodes);
        return SortRange{lo, hi, true, 0};
    }

private:
    SortRow& row(std::int32_t index) { return rows_[std::size_t(index)]; }
    std::int32_t keyAt(std::int32_t index) const { return rows_[std::size_t(index)].key; }

    void changed(std::vector<std::int32_t>& rows, std::int32_t index)
    {
        if (treeCurrent_)
            rows.push_back(index);
    }

    void needTree()
    {
        if (treeCurrent_)
            return;
        tree_.build(range_.lo + 1, range_.hi);
        treeCurrent_ = true;
        scratch_.changedLeft.clear();
        scratch_.changedRight.clear();
    }

    // Rows a scan steps over one by one before it searches the tree: a few when the tree
    // is current; otherwise also as many as building it would cost, less what earlier
    // long scans along the range have already stepped over.
    std::int64_t stepLimit() const
    {
        return treeCurrent_ ? probeSteps
                            : probeSteps + std::max<std::int64_t>(0, range_.hi - range_.lo + 1 - scanned_);
    }

    void charge(std::int32_t steps)
    {
        if (!treeCurrent_)
            scanned_ += std::max(0, steps - probeSteps);
    }

    // The last row in i + 1..j whose key is not above the pivot's, or i.
    std::int32_t lastAtMost(std::int32_t i, std::int32_t j)
    {
        const std::int32_t start = j, stop = std::int32_t(std::max<std::int64_t>(i, j - stepLimit()));
        while (j > stop && keyAt(j) > pivot_.key)
            --j;
        charge(start - j);
        if (j > stop || j == i)
            return j;
        needTree();
        return tree_.lastAtMost(pivot_.key, i + 1, j);
    }

    // The first row in i..j - 1 whose key is not below the pivot's, or j.
    std::int32_t firstAtLeast(std::int32_t i, std::int32_t j)
    {
        const std::int32_t start = i, stop = std::int32_t(std::min<std::int64_t>(j, i + stepLimit()));
        while (i < stop && keyAt(i) < pivot_.key)
            ++i;
        charge(i - start);
        if (i < stop || i == j)
            return i;
        needTree();
        return tree_.firstAtLeast(pivot_.key, i, j - 1);
    }

    std::span<SortRow> rows_;
    KeyTree& tree_;
    PlaneSortScratch& scratch_;
    SortRange range_;
    SortRow pivot_;
    bool treeCurrent_;
    std::int64_t scanned_;
};

// Sorts rows lo..hi that all have the same key. Every step of such a split exchanges, so
// the split reverses rows lo + 1..hi and the pivot lands where the ends meet, after
// floor(n / 2) rows; both parts hold equal keys again and the right one is at most half
// as long, so the recursion is at most log2(n) deep.
void sortEqualKeys(std::span<SortRow> rows, std::int32_t lo, std::int32_t hi)
{
    while (lo < hi) {
        const std::int32_t leftSize = (hi - lo + 1) / 2;
        const auto first = rows.begin() + lo;
        std::reverse(first + 1, rows.begin() + hi + 1);
        std::rotate(first, first + 1, first + leftSize + 1);
        const std::int32_t pivot = lo + leftSize;
        sortEqualKeys(rows, pivot + 1, hi);
        hi = pivot - 1;
    }
}

// Sorts rows lo..hi whose keys are in non-decreasing order: each run of equal keys on its own.
void sortGroupsOfEqualKeys(std::span<SortRow> rows, std::int32_t lo, std::int32_t hi)
{
    for (std::int32_t first = lo; first < hi;) {
        std::int32_t last = first;
        while (last < hi && rows[std::size_t(last) + 1].key == rows[std::size_t(first)].key)
            ++last;
        sortEqualKeys(rows, first, last);
        first = last + 1;
    }
}

} // namespace

void exchangeSort(std::span<SortRow> rows, std::int32_t lo, std::int32_t hi, PlaneSortScratch& scratch)
{
    if (hi - lo < 1)
        return;
    KeyTree tree(rows, lo, hi - lo + 1, scratch.tree);
    auto& ranges = scratch.ranges;
    ranges.clear();
    SortRange range{lo, hi, false};
    // The smaller part is sorted next and the larger one waits, unless the smaller holds
    // at most one row.
    auto takeParts = [&](SortRange& next, const SortRange& left, const SortRange& right) {
        const bool leftSmaller = left.hi - left.lo < right.hi - right.lo;
        const SortRange& smaller = leftSmaller ? left : right;
        const SortRange& larger = leftSmaller ? right : left;
        if (smaller.lo < smaller.hi) {
            if (larger.lo < larger.hi)
                ranges.push_back(larger);
            next = smaller;
        } else {
            next = larger;
        }
    };
    for (;;) {
        while (range.lo < range.hi) {
            if (range.hi - range.lo < shortRange) {
                const std::int32_t pivot = splitStepByStep(rows, range.lo, range.hi);
                takeParts(range, SortRange{range.lo, pivot - 1, false}, SortRange{pivot + 1, range.hi, false});
                continue;
            }
            Split split(rows, tree, scratch, range);
            const Split::Outcome outcome = split.run();
            if (outcome.frontGroup) {
                sortEqualKeys(rows, range.lo, outcome.row);
                range = split.part(outcome.row + 1, range.hi, {});
                continue;
            }
            const std::int32_t pivot = outcome.row;
            // The rows the split changed left of the pivot are all in the left part, those
            // right of it in the right part; the right ones were recorded from hi down.
            std::reverse(scratch.changedRight.begin(), scratch.changedRight.end());
            const SortRange left = split.part(range.lo, pivot - 1, scratch.changedLeft);
            const SortRange right = split.part(pivot + 1, range.hi, scratch.changedRight);
            takeParts(range, left, right);
        }
        if (ranges.empty())
            break;
        range = ranges.back();
        ranges.pop_back();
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
    // Keys in non-decreasing order need no search: each group of equal keys lies below
    // every later row, and the exchange sort sorts such a group at the front of a range as
    // if it stood alone, then goes on with the rest. A key next to an equal one in any
    // other order needs the exchange sort without a radix pass first.
    bool ordered = true, tie = false;
    for (std::int32_t row = lo + 1; row <= hi && (ordered || !tie); ++row) {
        const std::int32_t previous = rows[std::size_t(row) - 1].key, key = rows[std::size_t(row)].key;
        ordered = ordered && previous <= key;
        tie = tie || previous == key;
    }
    if (ordered) {
        sortGroupsOfEqualKeys(rows, lo, hi);
        return;
    }
    if (tie) {
        exchangeSort(rows, lo, hi, scratch);
        return;
    }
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

void sortPlanes(Scene& scene, const double* depths, PlaneSortScratch& scratch)
{
    const std::int32_t count = scene.lineCount;
    for (std::int32_t line = 1; line <= count; ++line)
        scene.sortTable[std::size_t(line)] = SortRow{depthKey(scene, depths, line), line};
    sortRowsByKey(scene.sortTable, 1, count, scratch);
}

} // namespace kuvix
