// The sweeps given a number of steps, and copy and turn: what the editor runs on the
// object it has moved behind the rest of the scene.
#include "core/model/line_store.h"
#include "core/messages/read_failure.h"
#include "core/model/scene.h"
#include "core/text/transforms.h"
#include "core/model/view_params.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace kuvix {
namespace {

using Numbers = std::vector<std::int32_t>;

// One point "o" that is not part of the object, then the object: points a (1, 0, 0) and
// b (2, 0, 0), and the entries given (local point numbers 1 and 2 are a and b), with room
// for `room` points and entries in all.
struct Fixture {
    Scene scene;
    ViewParams view;
    ObjectCounters counters;

    Fixture(std::vector<Numbers> entries, std::int32_t room = 200, bool planes = false)
    {
        scene.pointCount = room;
        scene.lineCount = room;
        allocate(scene);
        scene.pointCount = 3;
        const double xs[] = {5, 1, 2};
        const char* labels[] = {"o", "a", "b"};
        for (std::int32_t i = 1; i <= 3; ++i) {
            scene.points[std::size_t(i)].x = xs[i - 1];
            scene.pointLabels.set(std::size_t(i), labels[i - 1]);
        }
        scene.lineCount = std::int32_t(entries.size());
        for (std::int32_t k = 1; k <= scene.lineCount; ++k) {
            Numbers global;
            for (std::int32_t local : entries[std::size_t(k - 1)])
                global.push_back(local + 1);
            setLinePoints(scene, k, global);
            LineEntry& entry = scene.lines[std::size_t(k)];
            entry.isPlane = planes;
            entry.red = 10;
            entry.green = 20;
            entry.blue = 30;
        }
        counters = {1, 0, 2, scene.lineCount};
        view.alphaDeg = 7;
        view.betaDeg = 8;
        view.gammaDeg = 9;
        setRotationDeg(view);
    }
    CurrentObject object() { return CurrentObject{scene, view, counters, "Noname", NewPointLabels::Dotted}; }
    // Makes the sweep's polylines fit as the editor's grown tables would.
    void allowLinePoints(std::int32_t n) { scene.maxLinePoints = std::max(scene.maxLinePoints, n); }

    Numbers pointsOf(std::int32_t line) const
    {
        Numbers numbers;
        for (std::int32_t j = 1; j <= scene.lines[std::size_t(line)].count; ++j)
            numbers.push_back(scene.pointOf(line, j));
        return numbers;
    }
    const Point3& point(std::int32_t i) const { return scene.points[std::size_t(i)]; }
    void expectAnglesRestored() const
    {
        EXPECT_EQ(view.alphaDeg, 7);
        EXPECT_EQ(view.betaDeg, 8);
        EXPECT_EQ(view.gammaDeg, 9);
    }
};

// Where point (x, 0) lies after a counterclockwise turn by `degrees` about the Z axis.
void expectTurned(const Point3& point, double x, double degrees, const char* what)
{
    const double radians = degrees * std::numbers::pi / 180;
    EXPECT_NEAR(point.x, x * std::cos(radians), 1e-9) << what;
    EXPECT_NEAR(point.y, x * std::sin(radians), 1e-9) << what;
    EXPECT_NEAR(point.z, 0, 1e-9) << what;
}

TEST(CountedRotationSweep, ALineInThreeStepsOfNinetyDegrees)
{
    Fixture f({{1, 2}});
    rotationSweep(f.object(), Axis::Z, SweepSteps{90, 3});
    EXPECT_EQ(f.counters.objPoints, 8);
    EXPECT_EQ(f.counters.objLines, 1 + 3 + 2);
    EXPECT_EQ(f.scene.points[1].x, 5) << "the points before the object stay";
    const double angles[] = {30, 60, 90};
    for (int m = 1; m <= 3; ++m) {
        expectTurned(f.point(2 + 2 * m), 1, angles[m - 1], "a");
        expectTurned(f.point(3 + 2 * m), 2, angles[m - 1], "b");
        EXPECT_EQ(f.pointsOf(1 + m), (Numbers{2 + 2 * m, 3 + 2 * m}));
    }
    EXPECT_EQ(f.scene.pointLabel(4), ".a");
    EXPECT_EQ(f.scene.lineLabel(2), "Noname/a");
    EXPECT_EQ(f.pointsOf(5), (Numbers{2, 4, 6, 8}));
    EXPECT_EQ(f.pointsOf(6), (Numbers{3, 5, 7, 9}));
    f.expectAnglesRestored();
}

// For every whole angle of a turn and up to 20 steps: exactly n copies, the last at the
// angle itself, and connecting polylines through all n + 1 positions. Stepping by a / n
// loses the last copy for 70 of these pairs (21 degrees in 19 steps: 19 · (21 / 19)
// passes 21).
TEST(CountedRotationSweep, EveryAngleAndStepCountMakesExactlyTheCopiesAskedFor)
{
    int wrong = 0;
    for (int a = 1; a <= 360; ++a) {
        for (int n = 1; n <= 20; ++n) {
            Fixture f({{1, 2}});
            rotationSweep(f.object(), Axis::Z, SweepSteps{double(a), n});
            const bool right = f.counters.objPoints == 2 * (n + 1) && f.counters.objLines == 1 + n + 2 &&
                               f.scene.lines[std::size_t(2 + n)].count == n + 1 &&
                               std::fabs(f.point(3 + 2 * n).x - 2 * std::cos(a * std::numbers::pi / 180)) < 1e-9;
            if (!right && ++wrong <= 3)
                ADD_FAILURE() << a << " degrees in " << n << " steps";
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(CountedRotationSweep, ManyStepsNeedEntriesOfThatManyPoints)
{
    // 72 steps join each point to its copies by 73 points, more than the 38 an entry
    // allows by default: the sweep refuses to write past it, and succeeds once the tables
    // allow 73.
    Fixture refused({{1, 2}});
    EXPECT_THROW(rotationSweep(refused.object(), Axis::Z, SweepSteps{360, 72}), ReadFailure);

    Fixture f({{1, 2}});
    f.allowLinePoints(73);
    rotationSweep(f.object(), Axis::Z, SweepSteps{360, 72});
    EXPECT_EQ(f.counters.objPoints, 2 * 73);
    EXPECT_EQ(f.counters.objLines, 73 + 2);
    EXPECT_EQ(f.scene.lines[74].count, 73);
    EXPECT_EQ(f.scene.pointOf(74, 73), 2 + 2 * 72);
    expectTurned(f.point(2 + 2 * 72), 1, 360, "the last copy lies on the source");
    for (std::int32_t k = 1; k <= 75; ++k)
        EXPECT_FALSE(f.scene.lines[std::size_t(k)].isPlane) << "a full turn makes no end cap";
}

TEST(CountedPlaneSweep, NineDegreesInSevenStepsJoinsEveryCopy)
{
    Fixture f({{1, 2}});
    planeSweep(f.object(), Axis::Z, SweepSteps{9, 7}, PlaneColour{255, 0, 0});
    // The profile, one patch per copy, and the end cap.
    EXPECT_EQ(f.counters.objPoints, 2 * 8);
    EXPECT_EQ(f.counters.objLines, 1 + 7 + 1);
    EXPECT_EQ(f.scene.planeCount, 8);
    EXPECT_EQ(f.pointsOf(8), (Numbers{14, 15, 17, 16, 14})) << "the last patch reaches copy 7";
    EXPECT_TRUE(f.scene.lines[8].isPlane);
    EXPECT_EQ(f.scene.lines[8].red, 255);
    EXPECT_EQ(f.pointsOf(9), (Numbers{16, 17})) << "the end cap lies on copy 7";
    expectTurned(f.point(16), 1, 9, "copy 7 lies at the whole angle");
    f.expectAnglesRestored();
}

TEST(CopyAndTurn, AFullTurnInFourCopiesEndsOnTheSourceAndKeepsTheKinds)
{
    Fixture f({{1, 2, 1}}, 200, true);
    f.scene.planeCount = 1;
    copyAndTurn(f.object(), 360, 4);
    EXPECT_EQ(f.counters.objPoints, 2 * 5);
    EXPECT_EQ(f.counters.objLines, 5) << "no connecting polylines";
    const double angles[] = {90, 180, 270, 360};
    for (int m = 1; m <= 4; ++m) {
        expectTurned(f.point(2 + 2 * m), 1, angles[m - 1], "a");
        expectTurned(f.point(3 + 2 * m), 2, angles[m - 1], "b");
        const std::int32_t copy = 1 + m;
        EXPECT_EQ(f.pointsOf(copy), (Numbers{2 + 2 * m, 3 + 2 * m, 2 + 2 * m}));
        const LineEntry& entry = f.scene.lines[std::size_t(copy)];
        EXPECT_TRUE(entry.isPlane) << "copy " << m;
        EXPECT_EQ(entry.red, 10);
        EXPECT_EQ(entry.green, 20);
        EXPECT_EQ(entry.blue, 30);
        EXPECT_EQ(f.scene.lineLabel(copy), "Noname/a") << "named after the source entry's first point";
    }
    EXPECT_EQ(f.scene.pointLabel(4), ".a");
    EXPECT_EQ(f.scene.pointLabel(11), ".b");
    EXPECT_EQ(f.scene.lines[6].count, 0) << "nothing behind the copies";
    EXPECT_EQ(f.scene.planeCount, 1) << "the caller counts the planes again";
    f.expectAnglesRestored();
}

TEST(CopyAndTurn, TheLastCopyLiesAtTheWholeAngleForEveryCount)
{
    for (int k = 1; k <= 20; ++k) {
        Fixture f({{1, 2}});
        copyAndTurn(f.object(), 21, k);
        ASSERT_EQ(f.counters.objPoints, 2 * (k + 1)) << k;
        expectTurned(f.point(2 + 2 * k), 1, 21, "the last copy");
    }
}

} // namespace
} // namespace kuvix
