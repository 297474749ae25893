#include "core/model/scene_deletion.h"

#include "tests/support/random_scene.h"

#include <gtest/gtest.h>

#include <random>

namespace kuvix {
namespace {

using testing::firstDifference;
using testing::randomScene;
using testing::tableState;

// The one-pass deletions against deleting one by one, the way the editor did before, on
// random scenes: labels that stay with their numbers, planes using the closing slot, rows
// with room beyond their count, numbers of 0, below it and beyond the points.
TEST(SceneDeletion, DeletingManyAtOnceEqualsDeletingOneByOne)
{
    std::mt19937 random(23);
    for (int run = 0; run < 400; ++run) {
        const std::int32_t points = 1 + std::int32_t(random() % 40);
        const std::int32_t lines = std::int32_t(random() % 30);
        const Scene original = randomScene(random, points, lines);
        // Nothing, a few, most or all of the points; likewise the entries.
        const unsigned share = random() % 4;
        auto pick = [&] { return share == 3 || (share > 0 && random() % (4 - share) == 0); };

        std::vector<bool> doomedPoints(std::size_t(points) + 1, false);
        for (std::int32_t p = 1; p <= points; ++p)
            doomedPoints[std::size_t(p)] = pick();
        Scene slow = original;
        for (std::int32_t p = points; p >= 1; --p)
            if (doomedPoints[std::size_t(p)])
                deletePoint(slow, p);
        Scene fast = original;
        deletePoints(fast, doomedPoints);
        const auto expected = tableState(slow);
        const auto got = tableState(fast);
        ASSERT_TRUE(got == expected) << "run " << run << ", points: " << firstDifference(got, expected);

        std::vector<bool> doomedLines(std::size_t(lines) + 1, false);
        for (std::int32_t k = 1; k <= lines; ++k)
            doomedLines[std::size_t(k)] = pick();
        Scene slowLines = original;
        for (std::int32_t k = lines; k >= 1; --k)
            if (doomedLines[std::size_t(k)])
                deleteLine(slowLines, k);
        Scene fastLines = original;
        EXPECT_EQ(deleteLines(fastLines, doomedLines), original.lineCount - slowLines.lineCount);
        const auto expectedLines = tableState(slowLines);
        const auto gotLines = tableState(fastLines);
        ASSERT_TRUE(gotLines == expectedLines) << "run " << run << ", lines: " << firstDifference(gotLines, expectedLines);
    }
}

} // namespace
} // namespace kuvix
