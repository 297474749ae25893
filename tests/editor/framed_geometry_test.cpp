/*
 * Checks the geometry applied to marked points: turning, scaling from one frame onto another,
 * random shifting, and moving a frame's centre. The tests build a small scene, mark some points,
 * call one operation and compare coordinates; unmarked points serve as controls. Frames are in
 * sheet pixels while points are in model units, so scaling also takes the model position of each
 * frame's corner.
 */
#include "editor/windowless/framed_geometry.h"
#include "tests/editor/selection_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kuvix::editor {
namespace {

using testing::sceneOf;

TEST(FramedGeometry, TurnByNinetyTakesAPointRightOfTheCentreBelowIt)
{
    Scene scene = sceneOf({{4, 2, 7}, {4, 2, 7}}, {});
    testing::mark(scene, {1});
    // The offset from the centre is (1, 0) and becomes (0, -1), so (4, 2) lands on (3, 1): a
    // positive angle turns clockwise with y pointing up.
    turnMarked(scene, {3, 2}, 90);
    EXPECT_NEAR(scene.points[1].x, 3, 1e-12);
    EXPECT_NEAR(scene.points[1].y, 1, 1e-12);
    EXPECT_EQ(scene.points[1].z, 7);
    EXPECT_EQ(scene.points[2].x, 4) << "unmarked points stay";
}

TEST(FramedGeometry, ScalingOntoAFrameTwiceAsLargeDoublesTheDistancesFromItsCorner)
{
    Scene scene = sceneOf({{2, -3, 5}, {1, 1, 0}}, {});
    testing::mark(scene, {1});
    const Frame from{100, 100, 200, 150};
    const Frame to{100, 100, 300, 200};
    const SheetXY corner = testing::modelOf({100, 100});
    // The frame grows from 100 by 50 to 200 by 100 pixels, a factor of 2 both ways, and the shared
    // corner stays fixed.
    EXPECT_EQ(scaleMarked(scene, from, to, corner, corner), ScaleResult::Scaled);
    EXPECT_EQ(scene.points[1].x, 4);
    EXPECT_EQ(scene.points[1].y, -6);
    EXPECT_EQ(scene.points[1].z, 5);
    EXPECT_EQ(scene.points[2].x, 1);

    // Each direction on its own, onto a frame elsewhere.
    scaleMarked(scene, {100, 100, 200, 200}, {150, 120, 200, 220}, corner, testing::modelOf({150, 120}));
    // This starts from the result of the first scaling, (4, -6). The width halves and the height
    // stays, and the corner moves to (5, -2), which gives (7, -8).
    EXPECT_EQ(scene.points[1].x, 5 + 4 * 0.5);
    EXPECT_EQ(scene.points[1].y, -2 + -6 * 1.0);
}

TEST(FramedGeometry, ScalingWithoutAFrameToMapLeavesThePoints)
{
    struct Case {
        Frame from;
        Frame to;
        const char* what;
    };
    // One missing direction stops both: the first case has a usable height, yet y must stay as
    // well.
    const Case cases[] = {
        {{100, 100, 100, 150}, {0, 0, 50, 50}, "a first frame of no width"},
        {{100, 100, 150, 100}, {0, 0, 50, 50}, "a first frame of no height"},
        {{100, 100, 150, 150}, notPressed, "a second frame never pressed"},
    };
    for (const Case& c : cases) {
        Scene scene = sceneOf({{2, -3, 5}}, {});
        testing::mark(scene, {1});
        EXPECT_EQ(scaleMarked(scene, c.from, c.to, {0, 0}, {0, 0}), ScaleResult::Unchanged) << c.what;
        EXPECT_EQ(scene.points[1].x, 2) << c.what;
        EXPECT_EQ(scene.points[1].y, -3) << c.what;
    }
}

TEST(FramedGeometry, ARandomShiftStaysWithinHalfTheAmplitudeInSteps)
{
    Scene scene = sceneOf({{0, 4, 1}, {25, 4, 1}, {50, 4, 1}, {75, 4, 1}, {100, 4, 1}, {1000, 0, 0}}, {});
    testing::mark(scene, {1, 2, 3, 4, 5});
    std::mt19937 random(12345);
    shiftMarkedAtRandom(scene, random);
    const double xs[] = {0, 25, 50, 75, 100};
    bool moved = false;
    for (std::int32_t i = 1; i <= 5; ++i) {
        const Point3& point = scene.points[std::size_t(i)];
        const double shift = point.x - xs[i - 1];
        // The marked points span 100 in x, so the limit is 2.5 either way. The unmarked point at
        // 1000 must not widen that span.
        EXPECT_LE(std::fabs(shift), 2.5) << i;
        // Steps of 1/10000 from the lowest shift, -2.5.
        const double steps = (shift + 2.5) * 10000;
        EXPECT_NEAR(steps, std::round(steps), 1e-6) << i;
        moved = moved || shift != 0;
        EXPECT_EQ(point.y, 4) << "no extent in y, no shift";
        EXPECT_EQ(point.z, 1);
    }
    // Shifts of zero would pass all the checks in the loop.
    EXPECT_TRUE(moved);
    EXPECT_EQ(scene.points[6].x, 1000) << "unmarked points stay";

    // The same seed gives the same shifts.
    Scene again = sceneOf({{0, 4, 1}, {25, 4, 1}, {50, 4, 1}, {75, 4, 1}, {100, 4, 1}}, {});
    testing::mark(again, {1, 2, 3, 4, 5});
    std::mt19937 same(12345);
    shiftMarkedAtRandom(again, same);
    for (std::int32_t i = 1; i <= 5; ++i)
        EXPECT_EQ(again.points[std::size_t(i)].x, scene.points[std::size_t(i)].x);
}

TEST(FramedGeometry, TheTurningCentreBecomesTheFramesCentre)
{
    struct Case {
        SheetXY centre;
        Frame widened;
        const char* what;
    };
    const Frame frame{0, 0, 10, 20};
    // For (8, 3) the right edge 10 and the top edge 0 stay, and the opposite edges are mirrored
    // through the centre: 2*8-10 = 6 and 2*3-0 = 6. The result can be smaller than the frame
    // given.
    const Case cases[] = {
        {{8, 3}, {6, 0, 10, 6}, "right half, upper half: the near sides stay"},
        {{5, 10}, {0, 0, 10, 20}, "the middle itself"},
        {{-5, 30}, {0, 40, -10, 20}, "outside: the corners cross"},
    };
    for (const Case& c : cases) {
        const Frame widened = centredOn(frame, c.centre);
        EXPECT_EQ(widened, c.widened) << c.what;
        EXPECT_EQ(widened.centre().x, c.centre.x) << c.what;
        EXPECT_EQ(widened.centre().y, c.centre.y) << c.what;
    }
}

} // namespace
} // namespace kuvix::editor
