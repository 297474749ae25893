/*
 * Loads short object texts that contain a sweep, copy or point command and checks the points,
 * entries, labels and messages that result. crlf joins the lines of a text, and load or loadInto
 * reads it; loadInto is used where the view is to be set beforehand. Numbers start at 1 and new
 * points are appended in whole copies behind the source. In an object of n points that comes first
 * in its text, copy c of point i is therefore number i + c * n, and the expected point lists rest
 * on this.
 */
#include "core/text/transforms.h"
#include "tests/core/read_3dl_fixture.h"

#include <gtest/gtest.h>

namespace kuvix {
namespace {

using testing::crlf;
using testing::load;
using testing::ShownMessage;

using Points = std::vector<std::int32_t>;

// An object of two points a (1,0,0) and b (0,1,0) joined by one line, then the command.
std::string segmentWith(std::string_view command)
{
    // The command stands behind the point and line blocks but still inside the object, so both
    // points and the line have been read when it is carried out.
    return crlf({"BEGINOBJECT,S", "BEGINPLOT", "a,1,0,0", "b,0,1,0", "ENDPLOT", "BEGINLINE", "l,2,1,2", "ENDLINE", command,
                 "ENDOBJECT"});
}

// Compares with a tolerance, since turned coordinates come from sines and cosines and need not be
// exact.
void expectAt(const Point3& point, double x, double y, double z)
{
    EXPECT_NEAR(point.x, x, 1e-9);
    EXPECT_NEAR(point.y, y, 1e-9);
    EXPECT_NEAR(point.z, z, 1e-9);
}

TEST(RotationSweep, AFullTurnInQuartersMakesFourCopiesAndTwoJoiningPolylines)
{
    testing::Loaded loaded;
    // Three distinct angles are set before the load, so that a command which leaves its own angle
    // in the view is caught at the end of the test.
    loaded.view.alphaDeg = 7;
    loaded.view.betaDeg = 8;
    loaded.view.gammaDeg = 9;
    testing::loadInto(loaded, segmentWith("=ALPHA ROTATE,0,360,90"));
    EXPECT_EQ(loaded.host.messages(), std::vector<ShownMessage>{});
    // 2 points in 1 + 4 positions make 10. The entries are the source line, its 4 copies and one
    // joining polyline for each of the 2 points, together 7.
    ASSERT_EQ(loaded.scene.pointCount, 10);
    ASSERT_EQ(loaded.scene.lineCount, 7);
    // About x by 90: b (0,1,0) turns to (0,0,1); a stays on the axis.
    expectAt(loaded.point(4), 0, 0, 1);
    expectAt(loaded.point(3), 1, 0, 0);
    // The copy at 360 lies on the source.
    expectAt(loaded.point(9), 1, 0, 0);
    expectAt(loaded.point(10), 0, 1, 0);
    // A copied point gets a dot before its source's label. The copied line is named after the
    // object and the point a, not after its own label l.
    EXPECT_EQ(loaded.pointLabel(3), ".a");
    EXPECT_EQ(loaded.pointsOf(2), (Points{3, 4}));
    EXPECT_EQ(loaded.lineLabel(2), "S/a");
    EXPECT_EQ(loaded.pointsOf(5), (Points{9, 10}));
    // Joining polylines come behind all the copies, one for each source point, and list that point
    // in every position: 1, then 1 + 2 = 3, and so on up to 1 + 4 * 2 = 9.
    EXPECT_EQ(loaded.pointsOf(6), (Points{1, 3, 5, 7, 9}));
    EXPECT_EQ(loaded.pointsOf(7), (Points{2, 4, 6, 8, 10}));
    EXPECT_EQ(loaded.lineLabel(7), "S/.b");
    for (std::int32_t k = 1; k <= 7; ++k)
        EXPECT_FALSE(loaded.line(k).isPlane) << "a full turn makes no end cap";
    EXPECT_EQ(loaded.view.alphaDeg, 7);
    EXPECT_EQ(loaded.view.betaDeg, 8);
    EXPECT_EQ(loaded.view.gammaDeg, 9);
}

TEST(RotationSweep, SmallStepsGiveJoiningPolylinesLongerThanAnyLineOfTheFile)
{
    // 5 degrees over a full turn: 72 copies, each source point joined to them by a
    // polyline of 73 points, far more than the 2 points of the file's longest line.
    const auto loaded = load(segmentWith("=ALPHA ROTATE,0,360,5"));
    EXPECT_EQ(loaded->outcome, LoadOutcome::Read);
    EXPECT_EQ(loaded->host.messages(), std::vector<ShownMessage>{});
    // The source counts as one position beside the 72 copies, which gives 2 * 73 = 146 points and
    // 73 + 2 = 75 entries.
    ASSERT_EQ(loaded->scene.pointCount, 2 * 73);
    ASSERT_EQ(loaded->scene.lineCount, 73 + 2);
    // The row length has to grow with the number of steps, because a joining polyline takes one
    // slot for each position.
    EXPECT_GE(loaded->scene.maxLinePoints, 73);
    Points joining;
    // Copy 0 is the source point itself, so the list runs 1, 3, 5 up to 1 + 2 * 72 = 145.
    for (std::int32_t copy = 0; copy <= 72; ++copy)
        joining.push_back(1 + 2 * copy);
    EXPECT_EQ(loaded->pointsOf(74), joining);
}

TEST(RotationSweep, AStepThatDividesTheTurnOnlyNearlyCountsTheSameCopiesInTheTotalsAndTheSweep)
{
    // 9 / 1.2857142857142858 falls just short of 7, while the seventh copy's angle, taken
    // from the start, still reaches 9: the tables must hold all seven copies. Likewise for
    // a plane sweep and a step in the other direction.
    struct Case {
        std::string_view command;
        std::int32_t points;
        std::int32_t joinLength; // 0: no joining polylines
    };
    // Seven copies and the source give 2 * 8 = 16 points, and a joining polyline has 8. With only
    // six copies these would be 14 and 7.
    for (const Case& c : {Case{"=GAMMA ROTATE,0,9,1.2857142857142858", 16, 8},
                          Case{"=ALPHA ROTATE,9,0,-1.2857142857142858", 16, 8},
                          Case{"=BETA ROTATE/P,0,9,1.2857142857142858,10,20,30", 16, 0}}) {
        SCOPED_TRACE(c.command);
        const auto loaded = load(segmentWith(c.command));
        EXPECT_EQ(loaded->outcome, LoadOutcome::Read);
        EXPECT_EQ(loaded->host.messages(), std::vector<ShownMessage>{});
        EXPECT_EQ(loaded->scene.pointCount, c.points);
        if (c.joinLength > 0) {
            // The joining polylines are stored last, and the last of them belongs to b, so it must
            // end at the highest point number, 16.
            const std::int32_t lastEntry = loaded->scene.lineCount;
            ASSERT_EQ(loaded->scene.lines[std::size_t(lastEntry)].count, c.joinLength) << "joined through every copy";
            EXPECT_EQ(loaded->pointsOf(lastEntry).back(), c.points);
        }
    }

    // The totals hold what the sweep stores and no more: 0 to 100 in steps of 30 makes 3
    // copies, so the 3 points become 12, and a later object naming point 13 names an
    // unknown point, which the load reports and reads on.
    const auto after = load(crlf({"BEGINOBJECT,A", "BEGINPLOT", "a,1,0,0", "b,0,1,0", "c,0,0,1", "ENDPLOT", "BEGINLINE",
                                  "l,2,1,2", "ENDLINE", "=ALPHA ROTATE,0,100,30", "ENDOBJECT", "BEGINOBJECT,B",
                                  "BEGINLINE", "x,2,1,1", "ENDLINE", "ENDOBJECT"}));
    // Object B has no points of its own and follows the 12 of object A, so its local number 1
    // stands for 12 + 1 = 13.
    EXPECT_EQ(after->outcome, LoadOutcome::Read);
    EXPECT_EQ(after->scene.pointCount, 12);
    ASSERT_FALSE(after->host.messages().empty());
    EXPECT_EQ(after->host.messages()[0].text,
              "Unknown point no.1 in object \"B\" line 1 after BEGINLINE. Load sequence will be continued.");
}

TEST(RotationSweep, APartialTurnOfAPlaneEndsWithAPlaneCap)
{
    const auto loaded = load(crlf({"BEGINOBJECT,T", "BEGINPLOT", "a,1,0,0", "b,2,0,0", "c,2,1,0", "ENDPLOT", "BEGINPLANE",
                                   "f,10,20,30,4,1,2,3,1", "ENDPLANE", "=GAMMA ROTATE,0,90,30", "ENDOBJECT"}));
    EXPECT_EQ(loaded->host.messages(), std::vector<ShownMessage>{});
    // 3 points in 1 + 3 positions make 12. The entries are the source plane, 3 copies and 3
    // joining polylines.
    ASSERT_EQ(loaded->scene.pointCount, 12);
    ASSERT_EQ(loaded->scene.lineCount, 1 + 3 + 3);
    // The copies at 30 and 60 degrees are inner ones and become plain polylines. Only the last
    // copy, at 90 degrees, stays a plane and keeps the source's colour, which closes the open end.
    EXPECT_FALSE(loaded->line(2).isPlane);
    EXPECT_FALSE(loaded->line(3).isPlane);
    EXPECT_TRUE(loaded->line(4).isPlane);
    EXPECT_EQ(loaded->line(4).red, 10);
    EXPECT_EQ(loaded->line(4).blue, 30);
    EXPECT_EQ(loaded->pointsOf(4), (Points{10, 11, 12, 10}));
    // About z by 90: a (1,0,0) turns to (0,1,0).
    expectAt(loaded->point(10), 0, 1, 0);
    EXPECT_EQ(loaded->pointsOf(5), (Points{1, 4, 7, 10}));
}

TEST(PlaneSweep, AFullTurnLeavesOnlyTheSkinOfPatches)
{
    const auto loaded = load(crlf({"BEGINOBJECT,V", "BEGINPLOT", "a,1,0,0", "b,1,0,1", "c,1,0,2", "ENDPLOT", "BEGINLINE",
                                   "p,3,1,2,3", "ENDLINE", "=BETA ROTATE/P,0,360,90,255,0,0", "ENDOBJECT"}));
    EXPECT_EQ(loaded->host.messages(), std::vector<ShownMessage>{});
    // 3 points in 1 + 4 positions make 15. The profile has 2 segments and each of the 4 steps
    // turns a segment into one patch, so 8 entries remain; the profile is gone and there is no
    // cap.
    ASSERT_EQ(loaded->scene.pointCount, 15);
    ASSERT_EQ(loaded->scene.lineCount, 8);
    for (std::int32_t k = 1; k <= 8; ++k) {
        EXPECT_TRUE(loaded->line(k).isPlane) << k;
        EXPECT_EQ(loaded->line(k).red, 255) << k;
        EXPECT_EQ(loaded->line(k).green, 0) << k;
        EXPECT_EQ(loaded->lineLabel(k), "") << k;
    }
    // A patch runs along a segment, across to the next position and back: 1, 2, then their copies
    // 5 and 4, then 1 again to close it. The last patch lies between copies 3 and 4, which start
    // at points 10 and 13.
    EXPECT_EQ(loaded->pointsOf(1), (Points{1, 2, 5, 4, 1}));
    EXPECT_EQ(loaded->pointsOf(8), (Points{11, 12, 15, 14, 11}));
    EXPECT_TRUE(loaded->scene.showPlanes);
    EXPECT_EQ(loaded->scene.planeCount, 8);
}

TEST(PlaneSweep, AFullTurnInTwoStepsHasRoomForTheProfileBeforeItGoes)
{
    // Two copies of a profile of 2 segments: the profile and 4 patches are stored before the
    // profile is dropped, one more than the format's estimate made room for.
    const auto loaded = load(crlf({"BEGINOBJECT,V", "BEGINPLOT", "a,1,0,0", "b,1,0,1", "c,1,0,2", "ENDPLOT", "BEGINLINE",
                                   "l,3,1,2,3", "ENDLINE", "=BETA ROTATE/P,0,360,180,1,2,3", "ENDOBJECT"}));
    EXPECT_EQ(loaded->outcome, LoadOutcome::Read);
    EXPECT_EQ(loaded->host.messages(), std::vector<ShownMessage>{});
    // 3 points stand in 3 positions, and the 2 segments give one patch for each of the 2 steps.
    EXPECT_EQ(loaded->scene.pointCount, 9);
    EXPECT_EQ(loaded->scene.lineCount, 4);
}

TEST(PlaneSweep, ASingleStepKeepsTheProfileAndClosesWithACap)
{
    // The format's estimate (one step times the points) has no room for the profile, two
    // patches and the cap; the tables are sized for what the sweep stores.
    const auto loaded = load(crlf({"BEGINOBJECT,V", "BEGINPLOT", "a,1,0,0", "b,1,1,0", "c,1,2,0", "ENDPLOT", "BEGINLINE",
                                   "p,3,1,2,3", "ENDLINE", "=ALPHA ROTATE/P,0,90,90,1,2,3", "ENDOBJECT"}));
    EXPECT_EQ(loaded->host.messages(), std::vector<ShownMessage>{});
    EXPECT_EQ(loaded->outcome, LoadOutcome::Read);
    // One profile, two patches and one cap. A quarter turn leaves both ends open, so the profile
    // is kept here, unlike after a full turn.
    ASSERT_EQ(loaded->scene.lineCount, 4);
    EXPECT_FALSE(loaded->line(1).isPlane);
    EXPECT_EQ(loaded->pointsOf(2), (Points{1, 2, 5, 4, 1}));
    EXPECT_EQ(loaded->pointsOf(3), (Points{2, 3, 6, 5, 2}));
    EXPECT_EQ(loaded->pointsOf(4), (Points{4, 5, 6}));
    EXPECT_EQ(loaded->lineLabel(4), "V/a");
    EXPECT_FALSE(loaded->line(4).isPlane) << "the cap keeps the profile's kind";
}

TEST(DragSweep, ASquareGetsAMovedCopyAndFourJoiningLines)
{
    const auto loaded = load(crlf({"BEGINOBJECT,D", "BEGINPLOT", "a,0,0,0", "b,1,0,0", "c,1,1,0", "d,0,1,0", "ENDPLOT",
                                   "BEGINLINE", "q,5,1,2,3,4,1", "ENDLINE", "=DRAG,0,0,10", "ENDOBJECT"}));
    EXPECT_EQ(loaded->host.messages(), std::vector<ShownMessage>{});
    // Each of the 4 points gets a moved copy, numbered 4 higher. The entries are the line, its
    // copy and 4 joining lines: the joins go by point, so the corner that the closed line names
    // twice is joined once.
    ASSERT_EQ(loaded->scene.pointCount, 8);
    ASSERT_EQ(loaded->scene.lineCount, 6);
    expectAt(loaded->point(7), 1, 1, 10);
    EXPECT_EQ(loaded->pointLabel(7), ".c");
    EXPECT_EQ(loaded->pointsOf(2), (Points{5, 6, 7, 8, 5}));
    // A dragged line carries the label of its source line behind the object's name, whereas a
    // turned one is named after a point.
    EXPECT_EQ(loaded->lineLabel(2), "D/q");
    EXPECT_EQ(loaded->pointsOf(3), (Points{1, 5}));
    EXPECT_EQ(loaded->pointsOf(6), (Points{4, 8}));
}

TEST(DragSweep, DragPlanesGetOnePlanePerSegmentOfEveryLine)
{
    // Two lines of three points: the format's estimate (the largest line) falls one entry
    // short of the four planes stored.
    const auto loaded = load(crlf({"BEGINOBJECT,D", "BEGINPLOT", "a,0,0,0", "b,1,0,0", "c,1,1,0", "ENDPLOT", "BEGINLINE",
                                   "u,3,1,2,3", "v,3,3,1,2", "ENDLINE", "=DRAG/P,0,0,10", "ENDOBJECT"}));
    EXPECT_EQ(loaded->host.messages(), std::vector<ShownMessage>{});
    EXPECT_EQ(loaded->outcome, LoadOutcome::Read);
    // 2 lines, 2 moved copies and 2 * 2 planes make 8, with no separate joining lines. The first
    // plane goes from point 1 to its copy 4, on to 5 and back through 2, so it runs round the
    // other way than a patch of a plane sweep.
    ASSERT_EQ(loaded->scene.lineCount, 8);
    EXPECT_EQ(loaded->pointsOf(5), (Points{1, 4, 5, 2, 1}));
    EXPECT_TRUE(loaded->line(5).isPlane);
    // Given three values only, the planes are black.
    EXPECT_EQ(loaded->line(5).red, 0);
    EXPECT_EQ(loaded->line(8).blue, 0);
    EXPECT_EQ(loaded->scene.planeCount, 4);

    // The command is recognised in lower case as well. A colour value above 255 wraps round
    // instead of being clamped: 300 becomes 44.
    const auto coloured = load(segmentWith("=drag/p,0,0,1,10,20,300"));
    ASSERT_EQ(coloured->scene.lineCount, 3);
    EXPECT_EQ(coloured->line(3).red, 10);
    EXPECT_EQ(coloured->line(3).green, 20);
    EXPECT_EQ(coloured->line(3).blue, 300 % 256);
}

TEST(CopyBlock, TwoCopiesTripleTheObjectAndNameThemByTheirLines)
{
    const auto loaded = load(crlf({"BEGINOBJECT,C", "BEGINPLOT", "a,0,0,0", "b,1,0,0", "c,0,1,0", "ENDPLOT", "BEGINPLANE",
                                   "f,1,2,3,4,1,2,3,1", "ENDPLANE", "BEGINCOPY,2", "A,10,0,0", "B,0,10,0", "ENDCOPY",
                                   "ENDOBJECT"}));
    EXPECT_EQ(loaded->host.messages(), std::vector<ShownMessage>{});
    // Two copies beside the source make 3 * 3 points and 3 entries. Copy A holds points 4 to 6 and
    // copy B points 7 to 9.
    ASSERT_EQ(loaded->scene.pointCount, 9);
    ASSERT_EQ(loaded->scene.lineCount, 3);
    // The first point of a copy has one dot before the name of its copy line, while points 5 and
    // 9, which come later in their copies, have two.
    EXPECT_EQ(loaded->pointLabel(4), ".A");
    EXPECT_EQ(loaded->pointLabel(5), "..A");
    EXPECT_EQ(loaded->pointLabel(9), "..B");
    expectAt(loaded->point(5), 11, 0, 0);
    expectAt(loaded->point(9), 0, 11, 0);
    EXPECT_EQ(loaded->pointsOf(3), (Points{7, 8, 9, 7}));
    EXPECT_EQ(loaded->lineLabel(3), "C/.B");
    EXPECT_TRUE(loaded->line(1).isPlane);
    EXPECT_FALSE(loaded->line(2).isPlane) << "copies of planes are polylines";
}

TEST(CopyBlock, TheSecondObjectCopiesAndSweepsOnlyItsOwnPoints)
{
    const auto loaded = load(crlf({"BEGINOBJECT,A", "BEGINPLOT", "a,0,0,0", "b,1,0,0", "ENDPLOT", "BEGINLINE", "-,2,1,2",
                                   "ENDLINE", "ENDOBJECT", "BEGINOBJECT,B", "BEGINPLOT", "c,5,0,0", "d,6,0,0", "ENDPLOT",
                                   "BEGINLINE", "-,2,1,2", "ENDLINE", "BEGINCOPY,1", "K,0,0,1", "ENDCOPY", "=DRAG,0,1,0",
                                   "ENDOBJECT"}));
    EXPECT_EQ(loaded->host.messages(), std::vector<ShownMessage>{});
    // Object B starts with points 3 and 4. The copy block adds 5 and 6, and the drag that follows
    // sweeps all four into 7 to 10. Object A keeps its 2 points and its line unchanged.
    ASSERT_EQ(loaded->scene.pointCount, 2 + 8);
    EXPECT_EQ(loaded->pointsOf(1), (Points{1, 2}));
    expectAt(loaded->point(1), 0, 0, 0);
    EXPECT_EQ(loaded->pointsOf(3), (Points{5, 6}));      // the copy
    EXPECT_EQ(loaded->pointsOf(4), (Points{7, 8}));      // the dragged object line
    EXPECT_EQ(loaded->pointsOf(6), (Points{3, 7}));      // joining lines of object B's points
    EXPECT_EQ(loaded->pointsOf(9), (Points{6, 10}));
    // Object A's line, then B's line and its copy, those two dragged, and 4 joining lines: 9
    // entries.
    EXPECT_EQ(loaded->scene.lineCount, 1 + 2 + 2 + 4);
}

TEST(PointCommands, MoveScaleTurnAndCenterTheObjectInPlace)
{
    struct Case {
        const char* command;
        double x, y, z; // where a (1,0,0) goes
    };
    // The three turns show the directions: a third value of 90 takes x to y, a second value of 90
    // takes x to z, and the first leaves a point on the x axis alone. For the centring, the middle
    // of a and b is (0.5, 0.5, 0), and subtracting it moves a to (0.5, -0.5, 0).
    const Case cases[] = {
        {"=MOVE,1,2,3", 2, 2, 3},
        {"=SCALE,2,3,4", 2, 0, 0},
        {"=TURN,0,0,90", 0, 1, 0},
        {"=TURN,90,0,0", 1, 0, 0},
        {"=TURN,0,90,0", 0, 0, 1},
        {"=CENTER", 0.5, -0.5, 0},
        {"=MOVE,5", 0, 0, 5}, // one value: it is the rest of the line, the third
    };
    for (const Case& c : cases) {
        testing::Loaded loaded;
        loaded.view.gammaDeg = 3;
        testing::loadInto(loaded, segmentWith(c.command));
        EXPECT_EQ(loaded.host.messages(), std::vector<ShownMessage>{}) << c.command;
        // The row for the one-value move lists the shift and not the target, so a's own x of 1 is
        // added here and the point is expected at (1, 0, 5).
        expectAt(loaded.point(1), c.x + (c.command == std::string_view("=MOVE,5") ? 1 : 0), c.y, c.z);
        EXPECT_EQ(loaded.view.gammaDeg, 3) << c.command;
    }
}

TEST(NewPointLabels, ThePlayerKeepsTheSourceLabels)
{
    ReadOptions player;
    // The same commands read without this option put dots before the labels, as in ".a" and "..A";
    // here new points carry the bare name.
    player.variant = ReaderVariant::Player;
    const auto swept = load(segmentWith("=GAMMA ROTATE,0,90,90"), Language::English, player);
    EXPECT_EQ(swept->pointLabel(3), "a");
    // Entry 3 is the joining polyline of point a: it follows the source line and the single copy.
    EXPECT_EQ(swept->lineLabel(3), "S/a");
    const auto copied = load(crlf({"BEGINOBJECT,C", "BEGINPLOT", "a,0,0,0", "b,1,0,0", "ENDPLOT", "BEGINLINE", "-,2,1,2",
                                   "ENDLINE", "BEGINCOPY,1", "K,0,0,1", "ENDCOPY", "ENDOBJECT"}),
                             Language::English, player);
    EXPECT_EQ(copied->pointLabel(3), "K");
    EXPECT_EQ(copied->pointLabel(4), "K");
    EXPECT_EQ(copied->lineLabel(2), "C/K");
}

TEST(TableLimits, AStoreBeyondTheTablesEndsTheLoadWithTheStartObject)
{
    struct Case {
        const char* what;
        std::string text;
        std::string failure;
    };
    // The plain drag would store point 3 while the totals made room for the 2 source points only.
    // The long turn needs 2 * (100000000 + 1) = 200000002 points. The last command asks for about
    // 1e300 steps, more than an integer count can hold.
    const Case cases[] = {
        {"a plain drag under a name the totals do not know", segmentWith("=DRAGGING,0,0,1"),
         "Point no. 3 lies outside the table (2)"},
        {"more points than a scene may hold", segmentWith("=ALPHA ROTATE,0,100000000,1"), "Too many points (200000002, at most 8000000)"},
        {"a sweep in steps too small to count", segmentWith("=ALPHA ROTATE,0,1,1e-300"), "Number out of range"},
    };
    for (const Case& c : cases)
        testing::expectFatal(*load(c.text), c.failure, c.what);
}

} // namespace
} // namespace kuvix
