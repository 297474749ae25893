/*
 * Checks the edits of framed or marked lines directly on a small Scene, with no window and no
 * event loop. Each test builds points and entries through the fixture, frames points by their
 * pixels or marks them by number, calls the edit and compares the entries as lists of point
 * numbers. Points and lines count from 1; slot 0 of the lines holds the template that
 * applyPlaneTemplate reads. extractMarked has to run before copyObjectBy, which takes the counters
 * it returns.
 */
#include "editor/windowless/framed_line_edits.h"
#include "editor/windowless/extract_marked.h"
#include "tests/editor/selection_fixture.h"

#include <gtest/gtest.h>

namespace kuvix::editor {
namespace {

using testing::Numbers;

std::vector<Numbers> entriesOf(const Scene& scene)
{
    std::vector<Numbers> entries;
    for (std::int32_t k = 1; k <= scene.lineCount; ++k)
        entries.push_back(testing::pointsOf(scene, k));
    return entries;
}

// Points 1 to 4 at pixel x 110 .. 140 lie in the frame, point 5 at 200 does not.
const Frame frame{100, 50, 150, 150};
// The reserve is the room for entries beyond those given; with 0 the line table is full from the
// start.
Scene lineScene(std::initializer_list<Numbers> entries, std::int32_t reserve = 10)
{
    return testing::sceneOf({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {10, 0, 0}}, entries, reserve);
}

TEST(UntieFramedLines, RemovesFramedEntriesAndThoseWithoutPoints)
{
    Scene scene = lineScene({{1, 2}, {}, {2, 5}, {3, 4}});
    // 1-2 and 3-4 have both points framed and the empty entry has no point outside, so those three
    // go. 2-5 stays because point 5 is right of the edge at 150.
    untieFramedLines(scene, FramedPoints(scene, frame, testing::pixelOf));
    EXPECT_EQ(entriesOf(scene), (std::vector<Numbers>{{2, 5}}));
    EXPECT_EQ(scene.pointCount, 5);
}

TEST(UntieFramedPoints, CutsEveryLineThroughAFramedPoint)
{
    struct Case {
        const char* what;
        std::vector<Numbers> entries;
        Frame frame;
        std::vector<Numbers> left;
    };
    const Frame second{115, 50, 125, 150}; // point 2 alone
    const Frame first{105, 50, 115, 150};  // point 1 alone
    // A cut drops the framed point and keeps the pieces of two points or more. In 1-2-5-2-3-4 cut
    // at 2 the pieces are 1, 5 and 3-4, so just 3-4 is left, placed behind the untouched 5-4.
    const Case cases[] = {
        {"a point inside a polyline", {{1, 2, 3}}, second, {}},
        {"the first point of a ring", {{1, 2, 3, 1}}, first, {{2, 3}}},
        {"a point in the middle of a long line", {{1, 2, 5, 2, 3, 4}, {5, 4}}, second, {{5, 4}, {3, 4}}},
        {"a point on no line", {{3, 4}}, second, {{3, 4}}},
    };
    for (const Case& c : cases) {
        Scene scene = lineScene({});
        scene.lineCount = std::int32_t(c.entries.size());
        for (std::int32_t k = 1; k <= scene.lineCount; ++k)
            setLinePoints(scene, k, c.entries[std::size_t(k - 1)]);
        EXPECT_EQ(untieFramedPoints(scene, FramedPoints(scene, c.frame, testing::pixelOf)), UntieResult::Done) << c.what;
        EXPECT_EQ(entriesOf(scene), c.left) << c.what;
        EXPECT_EQ(scene.pointCount, 5) << c.what;
    }
}

TEST(UntieFramedPoints, StopsBeforeACutWhosePiecesPassTheLineCapacity)
{
    // The tables are full: cutting 1-2-3 at point 2 needs two more entries before the line
    // itself goes.
    Scene scene = lineScene({{1, 2, 3}, {3, 4}}, 0);
    const Frame second{115, 50, 125, 150};
    EXPECT_EQ(untieFramedPoints(scene, FramedPoints(scene, second, testing::pixelOf)), UntieResult::TooManyLines);
    // The refusal has to come before the first change: 1-2-3 still has its full list of points.
    EXPECT_EQ(entriesOf(scene), (std::vector<Numbers>{{1, 2, 3}, {3, 4}}));
}

TEST(PlaneTemplate, ClosesAndColoursMarkedLinesOfThreePointsOrMore)
{
    Scene scene = lineScene({{1, 2, 3}, {1, 2}, {2, 3, 5}, {1, 2, 3, 4, 1}});
    scene.maxLinePoints = 4; // the ring is as long as an entry may be
    // The plane flag and the colour in slot 0 are what the marked lines take over.
    scene.lines[0].isPlane = true;
    scene.lines[0].red = 200;
    testing::mark(scene, {1, 2, 3, 4});
    applyPlaneTemplate(scene);
    // 1-2-3 gains its first point as the closing one. The ring already ends on its first point and
    // gets no second one.
    EXPECT_EQ(entriesOf(scene), (std::vector<Numbers>{{1, 2, 3, 1}, {1, 2}, {2, 3, 5}, {1, 2, 3, 4, 1}}));
    EXPECT_TRUE(scene.lines[1].isPlane);
    EXPECT_EQ(scene.lines[1].red, 200);
    EXPECT_FALSE(scene.lines[2].isPlane) << "fewer than 3 points";
    EXPECT_FALSE(scene.lines[3].isPlane) << "a point not marked";
    EXPECT_TRUE(scene.lines[4].isPlane);

    // A full open line has its last point replaced; the template not a plane makes the
    // lines polylines again, still closed.
    Scene full = lineScene({{1, 2, 3, 4}});
    full.maxLinePoints = 4;
    full.lines[1].isPlane = true;
    testing::mark(full, {1, 2, 3, 4});
    applyPlaneTemplate(full);
    EXPECT_EQ(entriesOf(full), (std::vector<Numbers>{{1, 2, 3, 1}}));
    EXPECT_FALSE(full.lines[1].isPlane);
}

TEST(CopyOfTheObject, AddsPointsAndEntriesOfTheNewPointsOnly)
{
    // A framed square plane 1-2-3-4-1 and a line 4-5 that shares a corner.
    Scene scene = lineScene({{1, 2, 3, 4, 1}, {4, 5}});
    // The label is there to show that a copy does not inherit it: the new points must have empty
    // labels.
    scene.pointLabels.set(1, "P1");
    scene.lines[1].isPlane = true;
    scene.lines[1].green = 99;
    testing::mark(scene, {1, 2, 3, 4});
    const ObjectCounters object = extractMarked(scene);
    copyObjectBy(scene, object, 0, 0, 10);
    EXPECT_EQ(scene.pointCount, 9);
    EXPECT_EQ(scene.lineCount, 3);
    const Numbers copy = testing::pointsOf(scene, 3);
    ASSERT_EQ(copy.size(), 5u);
    for (const std::int32_t point : copy) {
        EXPECT_GT(point, 5) << "only new points";
        EXPECT_EQ(scene.points[std::size_t(point)].z, 10);
        EXPECT_EQ(scene.pointLabel(point), "");
    }
    EXPECT_EQ(copy.front(), copy.back());
    EXPECT_TRUE(scene.lines[3].isPlane) << "copies of planes are planes";
    EXPECT_EQ(scene.lines[3].green, 99);
    EXPECT_EQ(scene.lineLabel(3), "");
    EXPECT_EQ(entriesOf(scene)[0].size(), 2u) << "the shared line is not copied";
}

} // namespace
} // namespace kuvix::editor
