/*
 * Checks how a scene's tables are sized, grown, emptied by deletions and filled with the start
 * object. Numbering starts at 1, so a table holds one element more than its capacity. Two builders
 * supply scenes: numberedLines gives each entry its own count, colour and label, so that a moved
 * entry can be recognised, and lineScene takes the point rows as given. Both set the counts before
 * they call allocate and fill the tables after it, since allocate clears them.
 */
#include "core/model/line_store.h"
#include "core/model/scene.h"
#include "core/model/view_params.h"
#include "tests/support/scene_lines.h"

#include <gtest/gtest.h>

#include <vector>

namespace kuvix {
namespace {

// The first five numbers go into the scene before allocate, the last three are expected after it.
// A capacity is count plus reserve, as in 10 + 500 = 510 points and 4 + 300 = 304 lines; a
// maxLinePoints of 5 is raised to 38, while 120 stays.
struct AllocateCase {
    std::int32_t points, lines, pointReserve, lineReserve, maxLinePoints;
    std::int32_t pointCapacity, lineCapacity, slotsPerLine;
};

class AllocateTest : public ::testing::TestWithParam<AllocateCase> {};

TEST_P(AllocateTest, SizesTheTablesForCountsAndReserves)
{
    const AllocateCase& c = GetParam();
    Scene scene;
    scene.pointCount = c.points;
    scene.lineCount = c.lines;
    scene.pointReserve = c.pointReserve;
    scene.lineReserve = c.lineReserve;
    scene.maxLinePoints = c.maxLinePoints;
    allocate(scene);
    EXPECT_EQ(scene.pointCapacity, c.pointCapacity);
    EXPECT_EQ(scene.lineCapacity, c.lineCapacity);
    EXPECT_EQ(scene.maxLinePoints, c.slotsPerLine);
    EXPECT_EQ(scene.points.size(), std::size_t(c.pointCapacity) + 1);
    EXPECT_EQ(scene.lines.size(), std::size_t(c.lineCapacity) + 1);
    EXPECT_EQ(scene.sortTable.size(), std::size_t(c.lineCapacity) + 1);
    // A plane read with maxLinePoints points still has a slot for its closing point.
    scene.pointOf(c.lineCapacity, c.slotsPerLine + 1) = 1;
    EXPECT_EQ(scene.pointOf(c.lineCapacity, c.slotsPerLine + 1), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, AllocateTest,
                         ::testing::Values(AllocateCase{10, 4, 0, 0, 5, 10, 4, 38},
                                           AllocateCase{10, 4, 500, 300, 38, 510, 304, 38},
                                           AllocateCase{0, 0, 0, 0, 120, 0, 0, 120},
                                           // beyond what 16 bits could count
                                           AllocateCase{40000, 70000, 0, 0, 38, 40000, 70000, 38}));

// The counts are the same both times, so the tables keep their size, and allocate must still wipe
// labels, entry counts and point rows.
TEST(Allocate, DiscardsWhatWasThere)
{
    Scene scene;
    scene.pointCount = 2;
    scene.lineCount = 1;
    allocate(scene);
    scene.pointLabels.set(1, "old");
    scene.lines[1].count = 2;
    scene.pointOf(1, 1) = 2;
    allocate(scene);
    EXPECT_EQ(scene.pointLabel(1), "");
    EXPECT_EQ(scene.lines[1].count, 0);
    EXPECT_EQ(scene.pointOf(1, 1), 0);
}

TEST(Allocate, GivesBackTheTablesOfAMuchLargerEarlierScene)
{
    Scene scene;
    scene.pointCount = 100000;
    scene.lineCount = 50000;
    allocate(scene);
    // The store reserved as the reader reserves it, for rows of the longest entry.
    reserveLineStore(scene, scene.lines.size() * (std::size_t(scene.maxLinePoints) + 1));
    const std::size_t store = scene.linePoints.capacity();
    scene.pointLabels.set(7, "big");
    scene.pointOf(9, 3) = 42;

    // A scene of similar size keeps the storage but none of the contents.
    scene.pointCount = 60000;
    scene.lineCount = 30000;
    allocate(scene);
    EXPECT_EQ(scene.linePoints.capacity(), store);
    EXPECT_EQ(scene.points.size(), 60001u);
    EXPECT_EQ(scene.pointLabel(7), "");
    EXPECT_EQ(scene.pointOf(9, 3), 0);

    scene.pointCount = 10;
    scene.lineCount = 4;
    allocate(scene);
    // Ten points need 11 elements; the bound leaves spare room but rules out the 100001 elements
    // of the first scene.
    EXPECT_LT(scene.points.capacity(), 1000u);
    EXPECT_LT(scene.lines.capacity(), 1000u);
    EXPECT_LT(scene.linePoints.capacity(), 1000u * scene.pointSlots());
}

// A scene of `lines` entries; entry k has k points (k, k+1, ...), colour k and label "Lk".
Scene numberedLines(std::int32_t lines)
{
    Scene scene;
    scene.pointCount = 10;
    scene.lineCount = lines;
    allocate(scene);
    for (std::int32_t k = 1; k <= lines; ++k) {
        LineEntry& entry = scene.lines[std::size_t(k)];
        entry.count = k;
        entry.isPlane = k % 2 == 0;
        entry.red = entry.green = entry.blue = std::uint8_t(k);
        scene.lineLabels.set(std::size_t(k), "L" + std::to_string(k));
        // Entry k holds k up to 2k - 1, so four entries reach point 7 and stay within the 10
        // points.
        for (std::int32_t j = 1; j <= k; ++j)
            scene.pointOf(k, j) = k + j - 1;
    }
    // Even entries are planes, so this fits a scene of four, where 2 and 4 are planes.
    scene.planeCount = 2;
    return scene;
}

// Gives the first six slots of a row whatever the entry's count, so that numbers left beyond the
// count show up. Slots start at 1, and resize cuts the result to six.
std::vector<std::int32_t> pointsOf(const Scene& scene, std::int32_t line)
{
    std::vector<std::int32_t> numbers;
    for (std::size_t j = 1; j < scene.pointSlots(); ++j)
        numbers.push_back(scene.pointOf(line, std::int32_t(j)));
    numbers.resize(6);
    return numbers;
}

TEST(DeleteLine, MovesLaterEntriesDownAndClearsTheLast)
{
    Scene scene = numberedLines(4);
    // Leave a stale number beyond entry 4's count: it must not move with the entry.
    scene.pointOf(4, 5) = 9;
    deleteLine(scene, 2);
    ASSERT_EQ(scene.lineCount, 3);
    // The deleted entry 2 was a plane, yet the count stays at 2: deleteLine does not adjust
    // planeCount.
    EXPECT_EQ(scene.planeCount, 2);
    EXPECT_EQ(scene.lineLabel(2), "L3");
    EXPECT_EQ(scene.lines[2].count, 3);
    EXPECT_FALSE(scene.lines[2].isPlane);
    EXPECT_EQ(scene.lineLabel(3), "L4");
    EXPECT_TRUE(scene.lines[3].isPlane);
    EXPECT_EQ(scene.lines[3].red, 4);
    EXPECT_EQ(pointsOf(scene, 2), (std::vector<std::int32_t>{3, 4, 5, 0, 0, 0}));
    // Only the four counted numbers arrive; the 9 from slot 5 is not copied and is wiped with the
    // old row.
    EXPECT_EQ(pointsOf(scene, 3), (std::vector<std::int32_t>{4, 5, 6, 7, 0, 0}));
    const LineEntry& cleared = scene.lines[4];
    EXPECT_EQ(cleared.count, 0);
    EXPECT_FALSE(cleared.isPlane);
    EXPECT_EQ(cleared.red + cleared.green + cleared.blue, 0);
    EXPECT_EQ(pointsOf(scene, 4), (std::vector<std::int32_t>(6, 0)));
}

TEST(DeleteLine, TheLastEntryIsOnlyCleared)
{
    Scene scene = numberedLines(3);
    deleteLine(scene, 3);
    EXPECT_EQ(scene.lineCount, 2);
    EXPECT_EQ(scene.lineLabel(2), "L2");
    EXPECT_EQ(scene.lines[3].count, 0);
    // Called twice with 1, because the entry that remains moves down after the first call.
    deleteLine(scene, 1);
    deleteLine(scene, 1);
    EXPECT_EQ(scene.lineCount, 0);
    // No entry is left, so this call must change nothing, or the count would drop to -1.
    deleteLine(scene, 1);
    EXPECT_EQ(scene.lineCount, 0);
}

namespace {

using kuvix::testing::linesOf;

// Row 0 becomes entry 1, and so on. The reserves of 2 leave empty slots behind the last point and
// entry. Point i has x = i and the label "Li", which shows after a deletion where coordinates and
// labels went.
Scene lineScene(std::int32_t points, std::vector<std::vector<std::int32_t>> lines)
{
    Scene scene;
    scene.pointCount = points;
    scene.lineCount = std::int32_t(lines.size());
    scene.pointReserve = 2;
    scene.lineReserve = 2;
    allocate(scene);
    for (std::int32_t i = 1; i <= points; ++i) {
        scene.points[std::size_t(i)].x = i;
        scene.pointLabels.set(std::size_t(i), "L" + std::to_string(i));
    }
    for (std::size_t k = 1; k <= lines.size(); ++k) {
        scene.lines[k].count = std::int32_t(lines[k - 1].size());
        scene.lineLabels.set(k, "line" + std::to_string(k));
        for (std::size_t j = 1; j <= lines[k - 1].size(); ++j)
            scene.pointOf(std::int32_t(k), std::int32_t(j)) = lines[k - 1][j - 1];
    }
    return scene;
}

} // namespace

// Deleting a point takes it out of the rows and lowers higher numbers by one; an entry left with
// fewer than two points goes. In the ring 1, 2, 3, 1, deleting 1 leaves 2, 3, which becomes 1, 2.
// In the second case 1, 2 shrinks to a single point and goes, so 2, 3 becomes entry 1 and reads 1,
// 2.
TEST(DeletePoint, TakesThePointOutOfEveryLineAndRenumbers)
{
    struct Case {
        const char* what;
        std::int32_t points;
        std::vector<std::vector<std::int32_t>> lines;
        std::int32_t deleted;
        std::vector<std::vector<std::int32_t>> expected;
    };
    const std::vector<Case> cases{
        {"the middle of a two-segment line", 3, {{1, 2, 3}}, 2, {{1, 2}}},
        {"the end of a two-point line removes it", 3, {{1, 2}, {2, 3}}, 1, {{1, 2}}},
        {"both places of a ring", 4, {{1, 2, 3, 1}, {3, 4}}, 1, {{1, 2}, {2, 3}}},
        {"lines of fewer than 2 points go too", 4, {{4}, {1, 2, 3}, {}}, 3, {{1, 2}}},
    };
    for (const Case& test : cases) {
        Scene scene = lineScene(test.points, test.lines);
        deletePoint(scene, test.deleted);
        EXPECT_EQ(linesOf(scene), test.expected) << test.what;
        EXPECT_EQ(scene.pointCount, test.points - 1) << test.what;
        // Covers the freed entries and the reserved ones; the table's last index is its capacity.
        for (std::int32_t k = scene.lineCount + 1; k < std::int32_t(scene.lines.size()); ++k)
            EXPECT_EQ(scene.lines[std::size_t(k)].count, 0) << test.what;
    }
}

TEST(DeletePoint, CoordinatesMoveDownWhileLabelsKeepTheirNumbers)
{
    Scene scene = lineScene(8, {});
    // The mark travels with the coordinates: 99 must go from number 8 to 7 and leave 0 behind.
    scene.pointMark(8) = 99;
    deletePoint(scene, 3);
    EXPECT_EQ(scene.points[7].x, 8);
    EXPECT_EQ(scene.pointMark(7), 99);
    EXPECT_EQ(scene.pointLabel(7), "L7") << "a label belongs to its number";
    EXPECT_EQ(scene.points[3].x, 4);
    EXPECT_EQ(scene.points[8].x, 0);
    EXPECT_EQ(scene.pointMark(8), 0);
    EXPECT_EQ(scene.pointCount, 7);
}

TEST(GrowTables, KeepsWhatTheTablesHoldAndOnlyGrows)
{
    Scene scene = lineScene(3, {{1, 2, 3}, {3, 1}});
    scene.pointMark(3) = 99;
    growTables(scene, 50, 40, 60);
    ASSERT_EQ(scene.pointMarks.size(), scene.points.size()) << "every point slot has a mark";
    EXPECT_EQ(scene.pointMark(3), 99);
    EXPECT_EQ(scene.pointMark(50), 0);
    EXPECT_EQ(scene.pointCapacity, 50);
    EXPECT_EQ(scene.lineCapacity, 40);
    EXPECT_EQ(scene.maxLinePoints, 60);
    EXPECT_EQ(scene.points.size(), 51u);
    EXPECT_EQ(scene.lines.size(), 41u);
    EXPECT_EQ(linesOf(scene), (std::vector<std::vector<std::int32_t>>{{1, 2, 3}, {3, 1}}));
    EXPECT_EQ(scene.pointLabel(3), "L3");
    EXPECT_EQ(scene.lineLabel(2), "line2");
    scene.pointOf(40, 61) = 7; // the closing slot of the last new entry

    // Smaller sizes are ignored, and the 7 shows that rows are not shortened either.
    growTables(scene, 10, 10, 10);
    EXPECT_EQ(scene.pointCapacity, 50);
    EXPECT_EQ(scene.lineCapacity, 40);
    EXPECT_EQ(scene.maxLinePoints, 60);
    EXPECT_EQ(scene.pointOf(40, 61), 7);
}

// Three points without a line do not count as an object, so the scene is replaced, and the old
// plane count of 4 must not survive it.
TEST(BuildStartObject, ReplacesAScenethatLacksPointsOrLines)
{
    Scene scene;
    scene.pointCount = 3;
    scene.lineCount = 0;
    scene.planeCount = 4;
    allocate(scene);
    ViewParams view;
    buildStartObject(scene, view, 640, 480);
    EXPECT_EQ(scene.pointCount, 53);
    EXPECT_EQ(scene.lineCount, 22);
    EXPECT_EQ(scene.planeCount, 0);
    EXPECT_EQ(scene.objectCount, 1);
    EXPECT_EQ(scene.pointCapacity, 53);
    EXPECT_EQ(scene.lineCapacity, 22);
}

TEST(BuildStartObject, LeavesAFullSceneAlone)
{
    Scene scene = numberedLines(2);
    ViewParams view;
    view.distance = 77;
    buildStartObject(scene, view, 640, 480);
    EXPECT_EQ(scene.pointCount, 10);
    EXPECT_EQ(scene.lineCount, 2);
    EXPECT_EQ(scene.lineLabel(1), "L1");
    EXPECT_EQ(view.distance, 77);
}

// The reserves outlast the replacement and are added to the start object's 53 points and 22 lines,
// giving 553 and 322.
TEST(BuildStartObject, KeepsTheEditorReserve)
{
    Scene scene;
    scene.pointReserve = 500;
    scene.lineReserve = 300;
    ViewParams view;
    buildStartObject(scene, view, 640, 480);
    EXPECT_EQ(scene.pointCapacity, 553);
    EXPECT_EQ(scene.lineCapacity, 322);
}

} // namespace
} // namespace kuvix
