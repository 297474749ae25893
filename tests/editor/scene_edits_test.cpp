/*
 * Checks the scene edits, the turns and the undo snapshot by building a small scene, running an
 * edit on it and comparing the resulting lines, coordinates and counts. Points and lines are
 * numbered from 1, and a line is a list of point numbers, so an edit that inserts or deletes a
 * point must also renumber the lines. The scenes come mostly from sceneOf, whose last two
 * arguments set how many points and lines can still be added; small values there bring an edit to
 * its limit. Refused edits are checked for their result code and for leaving the scene as it was.
 */
#include "editor/scene_edits.h"

#include "editor/scene_turns.h"
#include "editor/undo_snapshot.h"

#include "tests/editor/scene_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace kuvix::editor {
namespace {

using namespace kuvix::editor::testing;

// Both ends are included, so range(1, 38) gives 38 numbers, the length at which the tests treat a
// line as full. With from greater than to the result is empty.
std::vector<std::int32_t> range(std::int32_t from, std::int32_t to)
{
    std::vector<std::int32_t> numbers;
    for (std::int32_t i = from; i <= to; ++i)
        numbers.push_back(i);
    return numbers;
}

// The line tools on small scenes: what each leaves of the lines, and what it refuses at the
// limits of the tables (the scene is then unchanged).
TEST(SceneEdits, LineToolsOnSmallScenes)
{
    struct Case {
        const char* what;
        std::int32_t points;
        Lines lines;
        // The deletePointTidily rows discard the call and yield Done through the comma operator,
        // so those rows check only the lines.
        std::function<EditResult(Scene&)> edit;
        EditResult result;
        Lines expected;
        // Stands last so that rows can leave it out. Zero means no further line fits, which forces
        // the TooManyLines results.
        std::int32_t lineRoom = 10;
    };
    const std::vector<Case> cases{
        {"tie the two ends of an open line closes it", 3, {{1, 2, 3}},
         [](Scene& s) { return tiePoints(s, 3, 1); }, EditResult::Done, {{1, 2, 3, 1}}},
        {"tie the shared end of two lines merges them", 5, {{1, 2, 3}, {3, 4, 5}},
         [](Scene& s) { return tiePoints(s, 3, 3); }, EditResult::Done, {{1, 2, 3, 4, 5}}},
        {"merging turns lines round to meet", 5, {{3, 2, 1}, {5, 4, 3}},
         [](Scene& s) { return tiePoints(s, 3, 3); }, EditResult::Done, {{1, 2, 3, 4, 5}}},
        {"ends of two lines are joined by the segment between them", 4, {{1, 2}, {3, 4}},
         [](Scene& s) { return tiePoints(s, 2, 3); }, EditResult::Done, {{1, 2, 3, 4}}},
        {"two free points make a new line", 3, {{1, 2}},
         [](Scene& s) { return tiePoints(s, 2, 3); }, EditResult::Done, {{1, 2}, {2, 3}}},
        {"a new line at the line capacity is refused", 3, {{1, 2}},
         [](Scene& s) { return tiePoints(s, 2, 3); }, EditResult::TooManyLines, {{1, 2}}, 0},
        {"untie in the middle splits into a new last line", 4, {{1, 2, 3, 4}},
         [](Scene& s) { return untiePoints(s, 2, 3); }, EditResult::Done, {{1, 2}, {3, 4}}},
        {"untie a two-point line removes it", 3, {{1, 2}, {2, 3}},
         [](Scene& s) { return untiePoints(s, 2, 1); }, EditResult::Done, {{2, 3}}},
        {"untie the first and the last segment shortens", 4, {{1, 2, 3, 4}, {4, 3, 2}},
         [](Scene& s) { return untiePoints(s, 1, 2); }, EditResult::Done, {{2, 3, 4}, {4, 3, 2}}},
        {"a split at the line capacity is refused", 4, {{1, 2, 3, 4}},
         [](Scene& s) { return untiePoints(s, 2, 3); }, EditResult::TooManyLines, {{1, 2, 3, 4}}, 0},
        {"a refused split leaves the lines cut before it as they were", 5, {{2, 3, 5}, {1, 2, 3, 4}},
         [](Scene& s) { return untiePoints(s, 2, 3); }, EditResult::TooManyLines, {{2, 3, 5}, {1, 2, 3, 4}}, 0},
        {"close appends the first point and begins the next line", 3, {{1, 2, 3}},
         [](Scene& s) { return closeAndBeginNext(s); }, EditResult::Done, {{1, 2, 3, 1}, {}}},
        {"an empty current line is not closed, only begun anew", 3, {{1, 2, 3}, {}},
         [](Scene& s) { return closeAndBeginNext(s); }, EditResult::Done, {{1, 2, 3}, {}, {}}},
        {"close of a full line is refused", 38, {range(1, 38)},
         [](Scene& s) { return closeAndBeginNext(s); }, EditResult::TooManyPoints, {range(1, 38)}},
        {"begin next at the line capacity is refused", 2, {{1, 2}},
         [](Scene& s) { return beginNextLine(s); }, EditResult::TooManyLines, {{1, 2}}, 0},
        {"a ring of three that loses a point keeps no step there and back", 3, {{1, 2, 3, 1}},
         [](Scene& s) { return deletePointTidily(s, 3), EditResult::Done; }, EditResult::Done, {{2, 1}}},
        {"a point between two visits of another leaves no repeat", 4, {{1, 2, 4, 2, 3}, {4, 3}},
         [](Scene& s) { return deletePointTidily(s, 4), EditResult::Done; }, EditResult::Done, {{1, 2, 3}}},
        {"a line the deletion does not touch keeps what it holds", 4, {{1, 2, 1}, {3, 4}, {2, 4, 2}},
         [](Scene& s) { return deletePointTidily(s, 4), EditResult::Done; }, EditResult::Done, {{1, 2, 1}}},
        {"insert before 3 renumbers and doubles the reference", 5, {{1, 3, 5}},
         [](Scene& s) { return insertPointBefore(s, 3, {0, 0, 0}); }, EditResult::Done, {{1, 3, 4, 6}}},
        {"insert into a ring doubles both references", 3, {{1, 2, 3, 1}},
         [](Scene& s) { return insertPointBefore(s, 1, {0, 0, 0}); }, EditResult::Done, {{1, 2, 3, 4, 1, 2}}},
        {"insert into a ring without room for both is refused", 37, {[] {
             // 37 points and the closing 1 make 38 entries. Point 1 occurs twice, so inserting
             // before it would need 40.
             auto ring = range(1, 37);
             ring.push_back(1);
             return ring;
         }()},
         [](Scene& s) { return insertPointBefore(s, 1, {0, 0, 0}); }, EditResult::TooManyPoints, {[] {
             auto ring = range(1, 37);
             ring.push_back(1);
             return ring;
         }()}},
    };
    for (const Case& test : cases) {
        // A fresh scene for every row keeps the rows independent. The point room stays at 10, so
        // refusals here come from the line room or from the length of a line.
        Scene scene = sceneOf(test.points, test.lines, 10, test.lineRoom);
        EXPECT_EQ(test.edit(scene), test.result) << test.what;
        // Compared for refused edits too, where the expected lines equal the starting ones.
        EXPECT_EQ(linesOf(scene), test.expected) << test.what;
    }
}

TEST(SceneEdits, InsertShiftsCoordinatesAndUntieDropsThePlaneFlag)
{
    Scene scene = sceneOf(5, {{1, 3, 5}});
    // The coordinates 7, 8, 9 differ from those of the points around the gap, so a slot that was
    // shifted wrongly shows up.
    ASSERT_EQ(insertPointBefore(scene, 3, {7, 8, 9}), EditResult::Done);
    EXPECT_EQ(scene.pointCount, 6);
    EXPECT_EQ(scene.points[3].x, 7);
    EXPECT_EQ(scene.points[3].z, 9);
    // The old point 3 now sits at 4 and the old 5 at 6, each with its own x.
    EXPECT_EQ(scene.points[4].x, 3);
    EXPECT_EQ(scene.points[6].x, 5);

    Scene planes = sceneOf(4, {{1, 2, 3, 4, 1}, {1, 3, 4}});
    planes.lines[1].isPlane = true;
    planes.lines[2].isPlane = true;
    untiePoints(planes, 1, 2);
    EXPECT_FALSE(planes.lines[1].isPlane);
    EXPECT_TRUE(planes.lines[2].isPlane) << "a line without the segment keeps its flag";
}

// Clicked points fill the current line; a full line starts the next one, and at the limits
// nothing is added.
TEST(SceneEdits, ClickedPointsAtTheLimits)
{
    Scene scene = sceneOf(0, {}, 500, 300);
    EXPECT_EQ(appendClickedPoint(scene, {1, 2, 3}), EditResult::Done);
    EXPECT_EQ(scene.lineCount, 1);
    EXPECT_EQ(linesOf(scene), (Lines{{1}}));

    Scene full = sceneOf(38, {range(1, 38)}, 5, 1);
    EXPECT_EQ(appendClickedPoint(full, {0, 0, 0}), EditResult::Done);
    EXPECT_EQ(linesOf(full), (Lines{range(1, 38), {39}})) << "a full line starts a new one";

    // The new point needs a new line that has no room. The point count must stay at 38, otherwise
    // a point on no line would be left behind.
    Scene noLine = sceneOf(38, {range(1, 38)}, 5, 0);
    EXPECT_EQ(appendClickedPoint(noLine, {0, 0, 0}), EditResult::TooManyLines);
    EXPECT_EQ(noLine.pointCount, 38);
    EXPECT_EQ(noLine.lineCount, 1);

    Scene room = sceneOf(499, {}, 1, 300);
    EXPECT_EQ(appendClickedPoint(room, {0, 0, 0}), EditResult::Done);
    EXPECT_EQ(room.pointCount, 500);
    EXPECT_EQ(appendClickedPoint(room, {0, 0, 0}), EditResult::TooManyPoints);
    EXPECT_EQ(room.pointCount, 500);
}

TEST(SceneEdits, RectangleAndBoxNeedRoomBeyondTheirPoints)
{
    // The corners run round the outline, so joining them in order and returning to the first gives
    // a ring without crossing edges.
    const ModelPoint corners[4] = {{0, 10, 5}, {20, 10, 5}, {20, 0, 5}, {0, 0, 5}};
    Scene rectangle = sceneOf(0, {}, 5, 1);
    EXPECT_EQ(addRectangle(rectangle, corners), EditResult::Done);
    EXPECT_EQ(linesOf(rectangle), (Lines{{1, 2, 3, 4, 1}}));
    // Four points need a room of five: a room of exactly four is refused, and nothing is added.
    Scene tight = sceneOf(0, {}, 4, 1);
    EXPECT_EQ(addRectangle(tight, corners), EditResult::TooManyPointsOrLines);
    EXPECT_EQ(tight.pointCount, 0);

    // Eight points need a room of nine, while six lines fit in a room of exactly six. Points 5 to
    // 8 are the lifted copies of 1 to 4, so the lines are the two faces and the four sides between
    // them.
    Scene box = sceneOf(0, {}, 9, 6);
    EXPECT_EQ(addBox(box, corners), EditResult::Done);
    EXPECT_EQ(linesOf(box), (Lines{{1, 2, 3, 4, 1}, {5, 6, 7, 8, 5}, {1, 2, 6, 5, 1}, {2, 3, 7, 6, 2},
                                   {3, 4, 8, 7, 3}, {1, 4, 8, 5, 1}}));
    // Point 5 is the copy of the first corner: z 5 plus the larger side, 20, gives 25.
    EXPECT_EQ(box.points[5].z, 25) << "lifted by the larger of height 10 and width 20";
    Scene boxTight = sceneOf(0, {}, 8, 6);
    EXPECT_EQ(addBox(boxTight, corners), EditResult::TooManyPointsOrLines);
    Scene boxLines = sceneOf(0, {}, 9, 5);
    EXPECT_EQ(addBox(boxLines, corners), EditResult::TooManyPointsOrLines);
}

TEST(SceneEdits, FindMoveAndDeleteLines)
{
    Scene scene = sceneOf(5, {{1, 2, 3}, {4, 5}, {3, 2, 5}});
    EXPECT_EQ(linesWith(scene, 2, 3), (std::vector<std::int32_t>{1, 3}));

    moveLinesThrough(scene, 2, 100, -1);
    EXPECT_EQ(scene.points[1].x, 101);
    EXPECT_EQ(scene.points[5].x, 105) << "moved once though on a line through 2";
    EXPECT_EQ(scene.points[4].x, 4);
    // The move must leave no mark behind on a point it has handled.
    EXPECT_EQ(scene.pointMark(5), 0);

    Scene deleting = sceneOf(5, {{1, 2, 3}, {3, 4}, {4, 5}});
    removeLine(deleting, 1, LinePoints::DeleteUnshared);
    EXPECT_EQ(deleting.pointCount, 3) << "point 3 belongs to another line and stays";
    // Points 1 and 2 go, so the old 3, 4 and 5 become 1, 2 and 3, and the remaining lines follow.
    EXPECT_EQ(linesOf(deleting), (Lines{{1, 2}, {2, 3}}));

    Scene keeping = sceneOf(3, {{1, 2, 3}});
    removeLine(keeping, 1, LinePoints::Keep);
    EXPECT_EQ(keeping.pointCount, 3);
    EXPECT_EQ(keeping.lineCount, 0);
}

TEST(SceneEdits, APlaneIsClosedAndCounted)
{
    Scene scene = sceneOf(3, {{1, 2, 3}});
    makePlane(scene, 1);
    closePlane(scene, 1);
    EXPECT_EQ(linesOf(scene), (Lines{{1, 2, 3, 1}}));
    EXPECT_EQ(scene.planeCount, 1) << "the planes of a scene without any are shown";
    EXPECT_TRUE(scene.showPlanes);

    // With 38 entries there is no place to append the first point, so it overwrites the last entry
    // and point 38 drops out of the line.
    Scene full = sceneOf(38, {range(1, 38)});
    makePlane(full, 1);
    closePlane(full, 1);
    auto closed = range(1, 37);
    closed.push_back(1);
    EXPECT_EQ(linesOf(full), (Lines{closed})) << "at a full line the last position takes the first point";
}

TEST(SceneTurns, QuarterTurnsAndEighthTurnsAboutZGoOppositeWays)
{
    Scene scene = sceneOf(1, {});
    scene.points[1] = pointAt(1, 0, 0);
    turnQuarter(scene, Axis::Z, Sense::Clockwise);
    EXPECT_DOUBLE_EQ(scene.points[1].x, 0);
    EXPECT_DOUBLE_EQ(scene.points[1].y, -1);

    scene.points[1] = pointAt(1, 0, 0);
    ViewParams view;
    // Positive degrees turn the x axis towards +y, whereas the clockwise quarter turn above takes
    // it to -y.
    turnByDegrees(scene, view, Axis::Z, 45);
    EXPECT_NEAR(scene.points[1].x, std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(scene.points[1].y, std::sqrt(0.5), 1e-12);
    EXPECT_EQ(view.alphaDeg, ViewParams{}.alphaDeg) << "the view's angles are left as they were";

    struct Case {
        Axis axis;
        Sense sense;
        double x, y, z;
    };
    // From (1, 2, 3), clockwise about x maps (y, z) to (-z, y), while clockwise about y maps (x,
    // z) to (-z, x). The signs differ by axis, so one rule cannot simply be carried over to
    // another.
    for (const Case& test : std::vector<Case>{{Axis::X, Sense::Clockwise, 1, -3, 2},
                                              {Axis::X, Sense::Counterclockwise, 1, 3, -2},
                                              {Axis::Y, Sense::Clockwise, -3, 2, 1},
                                              {Axis::Y, Sense::Counterclockwise, 3, 2, -1},
                                              {Axis::Z, Sense::Counterclockwise, -2, 1, 3}}) {
        scene.points[1] = pointAt(1, 2, 3);
        turnQuarter(scene, test.axis, test.sense);
        // Exact comparison requires quarter turns to swap and negate coordinates; rounding from a
        // sine or cosine would fail here.
        EXPECT_EQ(scene.points[1].x, test.x);
        EXPECT_EQ(scene.points[1].y, test.y);
        EXPECT_EQ(scene.points[1].z, test.z);
    }

    // Three different values, one of them negative, reveal a swapped axis or a lost sign on the
    // way there and back.
    scene.points[1] = pointAt(1.5, -2.25, 7);
    turnToSideView(scene);
    turnBackFromSideView(scene);
    EXPECT_EQ(scene.points[1].x, 1.5);
    EXPECT_EQ(scene.points[1].y, -2.25);
    EXPECT_EQ(scene.points[1].z, 7);
}

// The viewer's orientation taken over: at the default one (pi / 2, pi, 0) nothing turns; a
// vertical angle of pi turns the object a quarter about x. The angles become the default.
TEST(SceneTurns, TransferViewTakesOverTheViewersOrientation)
{
    constexpr double pi = 3.141592653589793;
    Scene scene = sceneOf(1, {});
    scene.points[1] = pointAt(0, 1, 0);
    ViewParams view;
    view.alpha = pi / 2;
    view.beta = pi;
    view.gamma = 0;
    transferView(scene, view);
    EXPECT_NEAR(scene.points[1].y, 1, 1e-12);
    EXPECT_NEAR(scene.points[1].z, 0, 1e-12);

    view.alpha = pi;
    // A nonzero value makes the reset to 0 visible afterwards.
    view.alphaDeg = 12;
    transferView(scene, view);
    EXPECT_NEAR(scene.points[1].x, 0, 1e-12);
    EXPECT_NEAR(scene.points[1].y, 0, 1e-12);
    // The point starts at (0, 1, 0), left in place by the first transfer, and ends on +z, the same
    // way as a clockwise quarter turn about x.
    EXPECT_NEAR(scene.points[1].z, 1, 1e-12);
    EXPECT_DOUBLE_EQ(view.alpha, pi / 2);
    EXPECT_DOUBLE_EQ(view.beta, pi);
    EXPECT_DOUBLE_EQ(view.gamma, 0);
    EXPECT_EQ(view.alphaDeg, 0);
}

TEST(UndoSnapshot, RestoresPointsLinesAndLabelsIntoSmallerTables)
{
    auto closedRing = range(1, 38);
    closedRing.push_back(1); // a plane of 38 points uses the closing slot
    Scene scene = sceneOf(40, {closedRing, {39, 40, 39}}, 0, 0);
    scene.pointLabels.set(3, "[TEXT/Tür]");
    scene.lineLabels.set(2, "Haus/Dach");
    scene.lines[1].isPlane = true;
    scene.lines[2].isPlane = true;
    UndoSnapshot snapshot;
    takeSnapshot(scene, snapshot);
    EXPECT_TRUE(hasSnapshot(snapshot));

    Scene fresh;
    // The reserves are set before allocate and are smaller than the saved 40 points and 2 lines,
    // so the restore has to enlarge the tables.
    fresh.pointReserve = 5;
    fresh.lineReserve = 1;
    allocate(fresh);
    restoreSnapshot(fresh, snapshot);
    EXPECT_EQ(fresh.pointCount, 40);
    EXPECT_EQ(fresh.lineCount, 2);
    EXPECT_GE(fresh.pointCapacity, 40);
    EXPECT_EQ(linesOf(fresh), (Lines{closedRing, {39, 40, 39}}));
    EXPECT_EQ(fresh.pointLabel(3), "[TEXT/Tür]") << "labels come back unchanged";
    EXPECT_EQ(fresh.lineLabel(2), "Haus/Dach");
    EXPECT_TRUE(fresh.lines[2].isPlane);
    // The fixture gives a point ten times its number as y, so 400 shows that the last point came
    // back too.
    EXPECT_EQ(fresh.points[40].y, 400);

    // Undo after more lines were added clears the entries beyond the saved count.
    Scene grown = sceneOf(2, {{1, 2}}, 5, 5);
    UndoSnapshot one;
    takeSnapshot(grown, one);
    tiePoints(grown, 2, 1);
    beginNextLine(grown);
    restoreSnapshot(grown, one);
    EXPECT_EQ(linesOf(grown), (Lines{{1, 2}}));
    // Slot 2 lies beyond the restored line count but within the line room of 5, so it can be read
    // directly.
    EXPECT_EQ(grown.lines[2].count, 0);

    // A snapshot taken of a scene without points or lines counts as none, so there is nothing to
    // undo to.
    UndoSnapshot empty;
    takeSnapshot(sceneOf(0, {}), empty);
    EXPECT_FALSE(hasSnapshot(empty));
}

} // namespace
} // namespace kuvix::editor
