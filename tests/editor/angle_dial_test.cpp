/*
 * Checks how a horizontal mouse drag becomes an angle and how the dial's drawing turns with it.
 */
#include "editor/windowless/angle_dial.h"

#include <gtest/gtest.h>

namespace kuvix::editor {
namespace {

TEST(AngleDial, TheResultGrowsToTheLeftTwoTurnsASheetWidth)
{
    struct Case {
        double mouseX;
        int degrees;
        const char* what;
    };
    // The pointer starts at x 400 on a sheet 800 pixels wide.
    const Case cases[] = {
        {400, 1, "released where it started"},
        {200, 181, "a quarter width to the left"},
        {300, 91, "an eighth to the left"},
        {500, 271, "an eighth to the right"},
        {0, 1, "a half width to the left: a full turn more"},
        {1300, -89, "more than a width to the right: the remainder keeps its sign"},
    };
    // The angle is 720 plus 720 times the way left over the width, and the result is its remainder
    // by 360 plus 1. At x 200 that is 720 + 180 = 900, remainder 180, result 181; at 1300 it is
    // 720 - 810 = -90, result -89.
    for (const Case& c : cases)
        EXPECT_EQ(dialResult(c.mouseX, 400, 800), c.degrees) << c.what;
    EXPECT_EQ(dialAngle(400, 400, 800), 720);
    EXPECT_EQ(dialResult(5, 5, 0), 1) << "a sheet without width";
}

TEST(AngleDial, APositiveAngleTurnsTheDrawingClockwiseOnTheScreen)
{
    const Frame frame{0, 0, 20, 10};
    const DialDrawing drawing = dialDrawing(frame, 90);
    // The centre is (10, 5), so corner 0 lies at (-10, -5) from it. A clockwise quarter turn with
    // y pointing down makes that (5, -10), which is (15, -5) on the sheet.
    EXPECT_NEAR(drawing.corners[0].x, 15, 1e-9);
    EXPECT_NEAR(drawing.corners[0].y, -5, 1e-9);
    EXPECT_NEAR(drawing.corners[2].x, 5, 1e-9);
    EXPECT_NEAR(drawing.corners[2].y, 15, 1e-9);
    // The focus pointed up before the turn and points right after it.
    EXPECT_NEAR(drawing.focus.x, 15, 1e-9);
    EXPECT_NEAR(drawing.focus.y, 5, 1e-9);
    EXPECT_EQ(drawing.centre.x, 10);
    EXPECT_EQ(drawing.centre.y, 5);
}

} // namespace
} // namespace kuvix::editor
