// The depth sort on 100 000 rows for the key patterns scenes produce, each beside
// std::stable_sort of the same rows: the sort must stay within a small multiple of it
// whatever the pattern, ties included.
#include "core/render/plane_sort.h"
#include "core/model/scene.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace kuvix {
namespace {

// Rows under test in each pattern. The even count matters to the patterns built around the middle:
// rowCount / 2 is 50000, and the two halves of the organ pipe mirror each other exactly.
constexpr std::int32_t rowCount = 100000;

// A new pattern needs a case in rowsOf and an entry in patterns. Without the case its keys stay 0,
// which times the same thing as AllEqual.
enum class KeyPattern {
    SortedRunsOf2,
    DistinctButOneRepeated,
    SortedRunsOf10,
    ReverseRunsOf10,
    ReverseRunsOf2,
    OrganPipeRunsOf2,
    SortedRunsOf1000,
    AllEqual,
    RandomDistinct,
    RandomFewValues,
};

// Keys of rows 1..rowCount; row 0 is unused, as in the scene's table.
std::vector<SortRow> rowsOf(KeyPattern pattern)
{
    std::vector<std::int32_t> keys(rowCount);
    // The fixed seed gives both sorts identical rows for a pattern, although each benchmark builds
    // its own.
    std::mt19937 random(42);
    for (std::int32_t i = 0; i < rowCount; ++i) {
        switch (pattern) {
        case KeyPattern::SortedRunsOf2: keys[std::size_t(i)] = i / 2; break;
        // Index 50000 takes the key 49999 of its neighbour, so a single tie stands among otherwise
        // distinct ascending keys.
        case KeyPattern::DistinctButOneRepeated: keys[std::size_t(i)] = i == rowCount / 2 ? i - 1 : i; break;
        case KeyPattern::SortedRunsOf10: keys[std::size_t(i)] = i / 10; break;
        case KeyPattern::ReverseRunsOf10: keys[std::size_t(i)] = (rowCount - 1 - i) / 10; break;
        case KeyPattern::ReverseRunsOf2: keys[std::size_t(i)] = (rowCount - 1 - i) / 2; break;
        // Climbs to 24999 and falls back to 0: each key comes twice on the way up and twice on the
        // way down, so equal keys lie far apart except at the middle.
        case KeyPattern::OrganPipeRunsOf2: keys[std::size_t(i)] = std::min(i, rowCount - 1 - i) / 2; break;
        case KeyPattern::SortedRunsOf1000: keys[std::size_t(i)] = i / 1000; break;
        case KeyPattern::AllEqual: keys[std::size_t(i)] = 7; break;
        case KeyPattern::RandomDistinct: keys[std::size_t(i)] = i; break;
        case KeyPattern::RandomFewValues: keys[std::size_t(i)] = std::int32_t(random() % 16); break;
        }
    }
    if (pattern == KeyPattern::RandomDistinct)
        std::shuffle(keys.begin(), keys.end(), random);
    std::vector<SortRow> rows(std::size_t(rowCount) + 1);
    // The second field records the row's starting position, which shows the order among equal keys
    // after a sort.
    for (std::int32_t i = 1; i <= rowCount; ++i)
        rows[std::size_t(i)] = SortRow{keys[std::size_t(i) - 1], i};
    return rows;
}

// The sort works in place, so the unsorted rows are copied back before each pass with the clock
// stopped; otherwise every pass after the first would measure sorted input.
void depthSort(benchmark::State& state, KeyPattern pattern)
{
    const std::vector<SortRow> original = rowsOf(pattern);
    std::vector<SortRow> rows;
    // Kept outside the loop, so all passes share one scratch and whatever it holds on to is not
    // built anew each time.
    PlaneSortScratch scratch;
    for (auto _ : state) {
        state.PauseTiming();
        rows = original;
        state.ResumeTiming();
        sortRowsByKey(rows, 1, rowCount, scratch);
        benchmark::DoNotOptimize(rows.data());
        benchmark::ClobberMemory();
    }
}

void stableSort(benchmark::State& state, KeyPattern pattern)
{
    const std::vector<SortRow> original = rowsOf(pattern);
    std::vector<SortRow> rows;
    for (auto _ : state) {
        state.PauseTiming();
        rows = original;
        state.ResumeTiming();
        // Starts at row 1 to leave the unused row 0 out, and compares keys alone, so ties keep
        // their ascending row numbers.
        std::stable_sort(rows.begin() + 1, rows.end(),
                         [](const SortRow& a, const SortRow& b) { return a.key < b.key; });
        benchmark::DoNotOptimize(rows.data());
        benchmark::ClobberMemory();
    }
}

struct PatternRow {
    const char* name;
    KeyPattern pattern;
};

constexpr PatternRow patterns[] = {
    {"sorted_runs_of_2", KeyPattern::SortedRunsOf2},
    {"distinct_but_one_repeated", KeyPattern::DistinctButOneRepeated},
    {"sorted_runs_of_10", KeyPattern::SortedRunsOf10},
    {"reverse_runs_of_10", KeyPattern::ReverseRunsOf10},
    {"reverse_runs_of_2", KeyPattern::ReverseRunsOf2},
    {"organ_pipe_runs_of_2", KeyPattern::OrganPipeRunsOf2},
    {"sorted_runs_of_1000", KeyPattern::SortedRunsOf1000},
    {"all_equal", KeyPattern::AllEqual},
    {"random_distinct", KeyPattern::RandomDistinct},
    {"random_16_values", KeyPattern::RandomFewValues},
};

// Initialising this constant registers the benchmarks before main runs them. Each pattern adds its
// two sorts one after the other, as in depthSort/all_equal and stableSort/all_equal, so they stand
// together in the report.
const bool registered = [] {
    for (const PatternRow& row : patterns) {
        benchmark::RegisterBenchmark((std::string("depthSort/") + row.name).c_str(), depthSort, row.pattern)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("stableSort/") + row.name).c_str(), stableSort, row.pattern)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace
} // namespace kuvix
