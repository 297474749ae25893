/*
 * Pins down the order in which plane rows are sorted by depth, including the order of rows with
 * equal keys. The recursive referenceSort is the model: sortRowsByKey and exchangeSort get their
 * own copies of the same table, and the entry numbers left in the rows are compared with the
 * model's. Keys come from small fixed cases, from named patterns and from random mixtures of
 * these. The last tests cover how the depths of a line's points become a key, and the sort table
 * that remains after a scene is drawn for two eyes.
 */
#include "core/plane_sort.h"

#include "render_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kuvix {
namespace {

// The exchange sort exactly as it has always been written: recursive, pivot at lo.
void referenceSort(std::vector<SortRow>& rows, std::int32_t lo, std::int32_t hi)
{
    // p is the pivot's row and i and j close in on it from both ends. Callers must keep lo <= hi:
    // with lo above hi the two would move apart and index outside the table.
    std::int32_t p = lo, i = lo, j = hi;
    while (i != j) {
        // Equal keys exchange too, and the expected orders rest on that. With < the keys 5, 5
        // would stay as entries 1, 2 instead of becoming 2, 1.
        if (rows[std::size_t(j)].key <= rows[std::size_t(i)].key) {
            std::swap(rows[std::size_t(i)], rows[std::size_t(j)]);
            // The pivot sits at i or at j, so i + j - p is the other end, where the swap has just
            // put it: with i 1, j 3 and p 1 it moves to 3.
            p = i + j - p;
        }
        // Only the end without the pivot moves, so i and j meet on the pivot's row.
        if (p == i)
            --j;
        else
            ++i;
    }
    // The pivot's row is final now: no key before it is larger and none after it is smaller. Both
    // calls leave it out, and ranges of fewer than two rows need no call.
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

// Entry numbers are unique within a table, so comparing them also shows how ties were ordered,
// which the keys alone could not.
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
    // The case without keys passes the range 1 to 0, which must leave the table as it is.
    sortRowsByKey(rows, 1, std::int32_t(c.keys.size()), scratch);
    EXPECT_EQ(entriesOf(rows), c.entries) << describe(rows);
}

// Traced for 5, 5, 5: rows 1 and 3 exchange, giving entries 3, 2, 1, then rows 2 and 3, giving 3,
// 1, 2. The pivot, entry 1, stops in row 2 with a single row on each side, so nothing is left to
// sort.
INSTANTIATE_TEST_SUITE_P(Cases, ExchangeSortTest,
                         ::testing::Values(SortCase{{5, 5}, {2, 1}},               // equal keys exchange
                                           SortCase{{30, 10, 20}, {2, 3, 1}},      // the farthest last
                                           SortCase{{7}, {1}}, SortCase{{}, {}},
                                           SortCase{{5, 5, 5}, {3, 1, 2}},
                                           SortCase{{2, 1, 2, 1}, {2, 4, 1, 3}},
                                           SortCase{{-3, 4, -3, 0}, {3, 1, 4, 2}}));

// Key patterns of n rows that scenes produce (floors, walls, terrain seen along or across)
// and that take the exchange sort's worst paths.
struct KeyPattern {
    // Names must stay unique, as patternNamed returns the first match.
    const char* what;
    // Called with i from 0 to n - 1 in rising order; patterns that draw from random depend on that
    // order to be repeatable.
    std::int32_t (*key)(std::int32_t i, std::int32_t n, std::mt19937& random);
};

const KeyPattern keyPatterns[] = {
    {"random, 3 values", [](std::int32_t, std::int32_t, std::mt19937& r) { return std::int32_t(r() % 3); }},
    {"random, 40 values", [](std::int32_t, std::int32_t, std::mt19937& r) { return std::int32_t(r() % 40) - 20; }},
    {"random, wide", [](std::int32_t, std::int32_t, std::mt19937& r) { return std::int32_t(r()); }},
    {"sorted", [](std::int32_t i, std::int32_t, std::mt19937&) { return i; }},
    {"sorted, runs of 2", [](std::int32_t i, std::int32_t, std::mt19937&) { return i / 2; }},
    {"sorted, runs of 10", [](std::int32_t i, std::int32_t, std::mt19937&) { return i / 10; }},
    {"sorted, runs of 1000", [](std::int32_t i, std::int32_t, std::mt19937&) { return i / 1000; }},
    {"reverse", [](std::int32_t i, std::int32_t n, std::mt19937&) { return n - i; }},
    {"reverse, runs of 2", [](std::int32_t i, std::int32_t n, std::mt19937&) { return (n - i) / 2; }},
    {"reverse, runs of 10", [](std::int32_t i, std::int32_t n, std::mt19937&) { return (n - i) / 10; }},
    {"reverse, runs of 1000", [](std::int32_t i, std::int32_t n, std::mt19937&) { return (n - i) / 1000; }},
    {"all equal", [](std::int32_t, std::int32_t, std::mt19937&) { return 7; }},
    {"distinct but one repeated", [](std::int32_t i, std::int32_t n, std::mt19937&) { return i == n / 2 ? i - 1 : i; }},
    {"organ pipe", [](std::int32_t i, std::int32_t n, std::mt19937&) { return std::min(i, n - 1 - i); }},
    {"organ pipe, runs of 3", [](std::int32_t i, std::int32_t n, std::mt19937&) { return std::min(i, n - 1 - i) / 3; }},
    {"sawtooth of 100", [](std::int32_t i, std::int32_t, std::mt19937&) { return i % 100; }},
    {"sorted, every 50th row out of place",
     [](std::int32_t i, std::int32_t, std::mt19937& r) { return i % 50 == 0 ? std::int32_t(r() % 5000) : i / 3; }},
    {"extremes", [](std::int32_t i, std::int32_t, std::mt19937& r) {
         // The distance between these two groups does not fit in 32 bits, so a sort that compared
         // keys by subtracting them would fail here.
         return r() % 2 ? std::numeric_limits<std::int32_t>::max() - i % 3 : std::numeric_limits<std::int32_t>::min() + i % 2;
     }},
};

const KeyPattern& patternNamed(std::string_view what)
{
    const auto found = std::find_if(std::begin(keyPatterns), std::end(keyPatterns),
                                    [&](const KeyPattern& pattern) { return pattern.what == what; });
    // A renamed pattern stops the test that asks for it, rather than letting it read past the
    // array.
    if (found == std::end(keyPatterns))
        throw std::invalid_argument("no key pattern " + std::string(what));
    return *found;
}

TEST(ExchangeSort, GivesTheRecursiveSortsOrderForEveryKeyPattern)
{
    // One scratch serves all patterns and sizes, so whatever a longer sort leaves in it must not
    // affect a shorter one.
    PlaneSortScratch scratch;
    for (const KeyPattern& pattern : keyPatterns)
        for (const std::int32_t n : {0, 1, 2, 3, 17, 18, 60, 3000}) {
            // Seeding with n gives the same keys on every run, whichever patterns ran before.
            std::mt19937 random{std::uint32_t(n)};
            std::vector<std::int32_t> keys(std::size_t(n), 0);
            for (std::int32_t i = 0; i < n; ++i)
                keys[std::size_t(i)] = pattern.key(i, n, random);
            std::vector<SortRow> expected = tableOf(keys);
            // The model cannot take the empty range 1 to 0, while the two sorts under test are
            // given it.
            if (n > 1)
                referenceSort(expected, 1, n);
            std::vector<SortRow> fast = tableOf(keys);
            sortRowsByKey(fast, 1, n, scratch);
            ASSERT_EQ(entriesOf(fast), entriesOf(expected)) << pattern.what << ", " << n << " rows";
            std::vector<SortRow> exchange = tableOf(keys);
            exchangeSort(exchange, 1, n, scratch);
            ASSERT_EQ(entriesOf(exchange), entriesOf(expected)) << pattern.what << ", " << n << " rows";
        }
}

TEST(ExchangeSort, GivesTheRecursiveSortsOrderOnMixedTables)
{
    // Blocks of different patterns one after the other, sorted as part of a longer table:
    // the splits search rows that earlier splits have moved.
    std::mt19937 random(1234);
    PlaneSortScratch scratch;
    for (int round = 0; round < 300; ++round) {
        const std::int32_t n = std::int32_t(random() % 1500) + 2;
        std::vector<std::int32_t> keys;
        while (std::int32_t(keys.size()) < n) {
            const KeyPattern& pattern = keyPatterns[random() % std::size(keyPatterns)];
            const std::int32_t length = std::int32_t(random() % 200) + 1;
            const std::int32_t shift = std::int32_t(random() % 64) - 32;
            for (std::int32_t i = 0; i < length && std::int32_t(keys.size()) < n; ++i) {
                const std::int32_t key = pattern.key(i, length, random);
                // Keys near the ends of the 32-bit range stay unshifted, since adding up to 31 or
                // subtracting up to 32 could overflow. The shift makes neighbouring blocks overlap
                // in part instead of all starting at the same keys.
                keys.push_back(key > 1000000 || key < -1000000 ? key : key + shift);
            }
        }
        // Up to two rows at each end stay outside the range. The comparison below covers the whole
        // table, so it also catches a sort that touches them.
        const std::int32_t lo = std::int32_t(random() % 3) + 1, hi = n - std::int32_t(random() % 3);
        std::vector<SortRow> expected = tableOf(keys);
        // A short table can give an empty range: n 2 allows lo 3 and hi 0. The expected table then
        // stays unsorted.
        if (lo < hi)
            referenceSort(expected, lo, hi);
        std::vector<SortRow> fast = tableOf(keys);
        sortRowsByKey(fast, lo, hi, scratch);
        ASSERT_EQ(entriesOf(fast), entriesOf(expected)) << "round " << round << ", keys " << describe(tableOf(keys));
    }
}

TEST(ExchangeSort, LongOrderedTablesWithTiesKeepTheStackShort)
{
    // Ordered keys with ties take the recursive sort about one level down per group of
    // equal keys, hundreds of thousands here; the ranges waiting their turn must stay few.
    // Sorted keys in pairs exchange each pair: entries 2, 1, 4, 3, ...
    constexpr std::int32_t n = 400000;
    for (const std::string_view what : {"sorted, runs of 2", "reverse, runs of 2", "organ pipe, runs of 3"}) {
        const KeyPattern& pattern = patternNamed(what);
        std::mt19937 random;
        std::vector<std::int32_t> keys(std::size_t(n), 0);
        for (std::int32_t i = 0; i < n; ++i)
            keys[std::size_t(i)] = pattern.key(i, n, random);
        std::vector<SortRow> rows = tableOf(keys);
        PlaneSortScratch scratch;
        exchangeSort(rows, 1, n, scratch);
        for (std::size_t i = 2; i < rows.size(); ++i)
            ASSERT_LE(rows[i - 1].key, rows[i].key) << what << ", row " << i;
        // A vector keeps its capacity when elements are removed, so this bounds the most ranges
        // that ever waited at once. It needs the new scratch of each round and must come before
        // sortRowsByKey uses the same one.
        EXPECT_LT(scratch.ranges.capacity(), 64u) << what;
        std::vector<SortRow> viaShortcuts = tableOf(keys);
        sortRowsByKey(viaShortcuts, 1, n, scratch);
        ASSERT_EQ(entriesOf(viaShortcuts), entriesOf(rows)) << what;
        if (what == "sorted, runs of 2") {
            // n is even, so the last row has a partner as well and i + 1 stays within the table.
            for (std::size_t i = 1; i < rows.size(); ++i)
                ASSERT_EQ(rows[i].entry, std::int32_t(i % 2 ? i + 1 : i - 1)) << "row " << i;
        }
    }

    // Distinct sorted keys, the worst case of the exchange sort, stay where they are.
    std::vector<std::int32_t> distinct(300000);
    for (std::size_t i = 0; i < distinct.size(); ++i)
        distinct[i] = std::int32_t(i);
    // Indexes 999 and 1000 are rows 1000 and 1001; both now hold key 999, and these two alone
    // trade places.
    distinct[1000] = distinct[999]; // one tie, so that the exchange sort runs
    std::vector<SortRow> many = tableOf(distinct);
    PlaneSortScratch scratch;
    exchangeSort(many, 1, std::int32_t(distinct.size()), scratch);
    EXPECT_EQ(many[1].entry, 1);
    EXPECT_EQ(many[1000].entry, 1001);
    EXPECT_EQ(many[1001].entry, 1000);
    EXPECT_EQ(many.back().entry, 300000);
}

struct KeyCase {
    const char* what;
    std::vector<double> depths;
    std::int32_t key;
};

class DepthKeyTest : public ::testing::TestWithParam<KeyCase> {};

// Builds a scene with a single line that runs through all the points, point i + 1 having depth i
// of the case.
TEST_P(DepthKeyTest, IsTheMeanDepthInHundredths)
{
    const KeyCase& c = GetParam();
    Scene scene;
    scene.pointCount = std::int32_t(c.depths.size());
    scene.lineCount = 1;
    allocate(scene);
    // Points are numbered from 1, so element 0 is a filler. It also keeps data() valid for the
    // case without points.
    std::vector<double> depths{0.0};
    for (std::size_t i = 0; i < c.depths.size(); ++i) {
        depths.push_back(c.depths[i]);
        scene.pointOf(1, std::int32_t(i) + 1) = std::int32_t(i) + 1;
    }
    scene.lines[1].count = std::int32_t(c.depths.size());
    EXPECT_EQ(depthKey(scene, depths.data(), 1), c.key) << c.what;
}

// The mean is cut, not rounded: 303.5 / 3 is 101.1666, which gives 10116 and not 10117. Means
// whose hundredths leave the 32-bit range stop at its ends, and a line without points gets the
// largest key, which sorts last.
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
    // The planes turn about a depth of 100: 100 - 0.9496 is 99.0504, cut to 9905, and 100 + 1.0496
    // gives 10104. The ring counts its first corner twice; with four corners the means would be 20
    // and -20 and the keys 9900 and 10099.
    EXPECT_EQ(world.scene.sortTable[1].key, 9905);
    EXPECT_EQ(world.scene.sortTable[2].entry, 2);
    EXPECT_EQ(world.scene.sortTable[2].key, 10104);
}

} // namespace
} // namespace kuvix
