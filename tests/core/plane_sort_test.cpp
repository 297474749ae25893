#include "core/plane_sort.h"

#include "render_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <sstream>
#include <vector>

namespace kuvix {
namespace {

// The exchange sort exactly as it has always been written: recursive, pivot at lo.
void referenceSort(std::vector<SortRow>& rows, std::int32_t lo, std::int32_t hi)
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
    if (i - 1 > lo)
        referenceSort(rows, lo, i - 1);
    if (j + 1 < hi)
        referenceSort(rows, j + 1, hi);
}

// Rows 1..n with the given keys and entries 1..n; row 0 is unused.
std::vector<SortRow> tableOf(const std::vector<std::int32_t>& keys)
{
    std::vector<SortRow> rows(keys.size() + 1);
    for (std::size_t i = 0; i < keys.size(); ++i)
        rows[i + 1] = SortRow{keys[i], std::int32_t(i) + 1};
    return rows;
}

std::string describe(const std::vector<SortRow>& rows)
{
    std::ostringstream text;
    for (std::size_t i = 1; i < rows.size(); ++i)
        text << "(" << rows[i].key << "," << rows[i].entry << ")";
    return text.str();
}

std::vector<std::int32_t> entriesOf(const std::vector<SortRow>& rows)
{
    std::vector<std::int32_t> entries;
    for (std::size_t i = 1; i < rows.size(); ++i)
        entries.push_back(rows[i].entry);
    return entries;
}

struct SortCase {
    std::vector<std::int32_t> keys;
    std::vector<std::int32_t> entries; // the entry numbers in sorted order
};

class ExchangeSortTest : public ::testing::TestWithParam<SortCase> {};

TEST_P(ExchangeSortTest, GivesTheOrderOfEqualKeysItAlwaysGave)
{
    const SortCase& c = GetParam();
    std::vector<SortRow> rows = tableOf(c.keys);
    PlaneSortScratch scratch;
    sortRowsByKey(rows, 1, std::int32_t(c.keys.size()), scratch);
    EXPECT_EQ(entriesOf(rows), c.entries) << describe(rows);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExchangeSortTest,
                         ::testing::Values(SortCase{{5, 5}, {2, 1}},               // equal keys exchange
                                           SortCase{{30, 10, 20}, {2, 3, 1}},      // the farthest last
                                           SortCase{{7}, {1}}, SortCase{{}, {}},
                                           SortCase{{5, 5, 5}, {3, 1, 2}},
                                           SortCase{{2, 1, 2, 1}, {2, 4, 1, 3}},
                                           SortCase{{-3, 4, -3, 0}, {3, 1, 4, 2}}));

TEST(ExchangeSort, FastPathAgreesWithTheRecursiveSort)
{
    std::mt19937 random(1234);
    PlaneSortScratch scratch;
    for (int round = 0; round < 400; ++round) {
        const int n = int(random() % 60) + 1;
        // Narrow key ranges repeat keys, wide ones almost never do; the widest spans all
        // 32 bits, signs included.
        const int range = round % 4 == 0 ? 4 : round % 4 == 1 ? 50 : round % 4 == 2 ? 1000000 : 0;
        std::vector<std::int32_t> keys(std::size_t(n), 0);
        for (std::int32_t& key : keys)
            key = range ? std::int32_t(random() % unsigned(range)) - range / 2 : std::int32_t(random());
        if (round % 7 == 0)
            std::sort(keys.begin(), keys.end());
        std::vector<SortRow> expected = tableOf(keys);
        referenceSort(expected, 1, n);
        std::vector<SortRow> fast = tableOf(keys);
        sortRowsByKey(fast, 1, n, scratch);
        ASSERT_EQ(entriesOf(fast), entriesOf(expected)) << "keys " << describe(tableOf(keys));
        std::vector<SortRow> exchange = tableOf(keys);
        exchangeSort(exchange, 1, n, scratch);
        ASSERT_EQ(entriesOf(exchange), entriesOf(expected)) << "keys " << describe(tableOf(keys));
    }
}

TEST(ExchangeSort, LongOrderedTablesSortInReasonableTime)
{
    // Sorted keys that repeat take the exchange sort down one level per pair of rows; the
    // ranges still to sort must not pile up with them.
    std::vector<std::int32_t> keys(6000);
    for (std::size_t i = 0; i < keys.size(); ++i)
        keys[i] = std::int32_t(i / 2);
    std::vector<SortRow> rows = tableOf(keys);
    PlaneSortScratch scratch;
    sortRowsByKey(rows, 1, std::int32_t(keys.size()), scratch);
    for (std::size_t i = 2; i < rows.size(); ++i)
        ASSERT_LE(rows[i - 1].key, rows[i].key) << "row " << i;
    EXPECT_LT(scratch.ranges.capacity(), 64u);

    // Distinct sorted keys, the worst case of the exchange sort, take the fast path: the
    // exchange sort would need 45 billion comparisons here.
    std::vector<std::int32_t> distinct(300000);
    for (std::size_t i = 0; i < distinct.size(); ++i)
        distinct[i] = std::int32_t(i);
    std::vector<SortRow> many = tableOf(distinct);
    sortRowsByKey(many, 1, std::int32_t(distinct.size()), scratch);
    EXPECT_EQ(many[1].entry, 1);
    EXPECT_EQ(many.back().entry, 300000);
}

struct KeyCase {
    const char* what;
    std::vector<double> depths;
    std::int32_t key;
};

class DepthKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(DepthKeyTest, IsTheMeanDepthInHundredths)
{
    const KeyCase& c = GetParam();
    Scene scene;
    scene.pointCount = std::int32_t(c.depths.size());
    scene.lineCount = 1;
    allocate(scene);
    for (std::size_t i = 0; i < c.depths.size(); ++i) {
        scene.points[i + 1].depth = c.depths[i];
        scene.pointOf(1, std::int32_t(i) + 1) = std::int32_t(i) + 1;
    }
    scene.lines[1].count = std::int32_t(c.depths.size());
    EXPECT_EQ(depthKey(scene, 1), c.key) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DepthKeyTest,
    ::testing::Values(KeyCase{"mean", {100, 101, 102.5}, 10116},
                      KeyCase{"behind the viewer truncates toward zero", {-1.239}, -123},
                      KeyCase{"beyond 21474836.47", {3e7, 3e7}, std::numeric_limits<std::int32_t>::max()},
                      KeyCase{"far behind", {-3e7}, std::numeric_limits<std::int32_t>::min()},
                      KeyCase{"no points", {}, std::numeric_limits<std::int32_t>::max()}));

TEST(SortPlanes, TheRightEyeKeepsTheLeftEyesOrder)
{
    // A plane right of the centre is nearer to the left eye than to the right one.
    test::RenderWorld world;
    world.options.optionFlags = option::blackBackground | option::planes;
    world.view.eyeAngle = 0.05;
    world.rectanglePlane(15, -5, 25, 5, 0, {255, 0, 0});
    world.rectanglePlane(-25, -5, -15, 5, 0, {0, 255, 0});
    world.draw();
    // Left eye, turned by -0.05: the ring of the first plane (x 15, 25, 25, 15, 15, mean 19)
    // comes 19 sin 0.05 nearer, the second (mean -21) 21 sin 0.05 farther. The right eye's
    // keys would be 10094 and 9895, the other order.
    EXPECT_EQ(world.scene.sortTable[1].entry, 1);
    EXPECT_EQ(world.scene.sortTable[1].key, 9905);
    EXPECT_EQ(world.scene.sortTable[2].entry, 2);
    EXPECT_EQ(world.scene.sortTable[2].key, 10104);
}

} // namespace
} // namespace kuvix
