/*
 * Checks how a span is turned into a grid, scroll ranges and scroll positions, and how fitting,
 * zooming and scrolling then change them. The view is a plain value handed to each function, so a
 * test can follow one view through a series of calls and read its fields in between. The last
 * tests cover what is drawn on the sheet: segments cut to the client area, and the text and colour
 * taken from point labels.
 */
#include "editor/sheet_view.h"

#include "editor/sheet_drawing.h"

#include "tests/editor/scene_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kuvix::editor {
namespace {

using namespace kuvix::editor::testing;

// The client width in pixels that the conversions are given. With a span of 1000 one pixel is
// therefore one model unit, which lets the zoom test read pixels as model lengths.
constexpr int width = 1000;

// The span has to be set before the reset, because the reset derives the grid, ranges and
// positions from it.
SheetView resetTo(double span)
{
    SheetView view;
    view.span = span;
    resetView(view);
    return view;
}

// The model point a click at a model position enters with the grid on.
SheetPoint snappedModel(const SheetView& view, SheetPoint model)
{
    return pixelToModel(view, snapToGrid(view, modelToPixel(view, model, width), width), width);
}

TEST(SheetView, ResetGivesTheGridAndTheRegionOfTheOrigin)
{
    const SheetView view = resetTo(400);
    // The expected values grow with the span: the grid is 400 / 40, both ranges are 400 * 1.25,
    // and the origin lies at 400 / 8 across and 400 * 0.285 down.
    EXPECT_DOUBLE_EQ(view.gridX, 10);
    EXPECT_DOUBLE_EQ(view.gridY, 10);
    EXPECT_EQ(view.vpos, 114);
    EXPECT_EQ(view.vmax, 500);
    EXPECT_EQ(view.hpos, 50);
    EXPECT_EQ(view.hmax, 500);

    struct Case {
        SheetPoint clicked, entered;
    };
    // With a grid of 10, 14.9 goes down to 10 and -15.1 to -20. Exact halves show the direction of
    // a tie: 15 becomes 20 in x but 10 in y.
    for (const Case& test : {Case{{14.9, -15.1}, {10, -20}}, Case{{15, 15}, {20, 10}}, Case{{-4.9, 4.9}, {0, 0}}}) {
        const SheetPoint entered = snappedModel(view, test.clicked);
        EXPECT_NEAR(entered.x, test.entered.x, 1e-9) << test.clicked.x;
        EXPECT_NEAR(entered.y, test.entered.y, 1e-9) << test.clicked.y;
    }
    // Without the snap the way to pixels and back loses nothing, so positions between grid lines
    // survive it.
    const SheetPoint back = pixelToModel(view, modelToPixel(view, {123.25, -7.5}, width), width);
    EXPECT_NEAR(back.x, 123.25, 1e-9);
    EXPECT_NEAR(back.y, -7.5, 1e-9);
}

TEST(SheetView, FitKeepsTheSpanOfASceneWithoutPoints)
{
    Scene scene;
    // Room for three points is made here, so the test can raise pointCount to 2 later without
    // allocating again.
    scene.pointReserve = 3;
    allocate(scene);
    SheetView view;
    view.span = 777;
    fitToPoints(view, scene);
    EXPECT_EQ(view.span, 777);
    scene.pointCount = 2;
    scene.points[1] = pointAt(5, -40, 1);
    scene.points[2] = pointAt(10, 3, -2);
    fitToPoints(view, scene);
    // The largest coordinate by amount is the -40 of point 1, and 3 * 40 gives 120. The sign must
    // not matter, or the 10 of point 2 would decide.
    EXPECT_EQ(view.span, 120);
}

TEST(SheetView, ZoomToAFrame)
{
    SheetView view = resetTo(1000);
    EXPECT_FALSE(zoomToFrame(view, {10, 10}, {10, 300}, width)) << "zero width";
    EXPECT_FALSE(zoomToFrame(view, {10, 10}, {300, 10}, width)) << "zero height";
    // A refused frame leaves the view as it was.
    EXPECT_EQ(view.span, 1000);

    // The corners are given from bottom right to top left, as when the mouse is dragged backwards.
    // The frame is 200 pixels wide, hence the span of 200, and its left edge 100 and top edge 300
    // are added to the old positions 125 and 285.
    ASSERT_TRUE(zoomToFrame(view, {300, 400}, {100, 300}, width));
    EXPECT_DOUBLE_EQ(view.span, 200);
    EXPECT_EQ(view.hpos, 125 + 100);
    EXPECT_EQ(view.vpos, 285 + 300);
    EXPECT_DOUBLE_EQ(view.gridX, 25.0 / 6);

    // A frame wider than the whole range (released outside the sheet) keeps the grid of the
    // reset instead of dividing by zero.
    SheetView wide = resetTo(1000);
    ASSERT_TRUE(zoomToFrame(wide, {0, 0}, {3000, 100}, width));
    EXPECT_DOUBLE_EQ(wide.gridX, 25);
    // A grid of zero would make the snapped position infinite or not a number.
    EXPECT_TRUE(std::isfinite(snapToGrid(wide, {500, 500}, width).x));
}

TEST(SheetView, ScrollStepsStayInTheRange)
{
    SheetView view = resetTo(800); // hpos 100, hmax 1000
    scrollView(view, ScrollAxis::Horizontal, ScrollStep::LineForward);
    EXPECT_EQ(view.hpos, 200);
    scrollView(view, ScrollAxis::Horizontal, ScrollStep::PageBack);
    // The page back from 200 would pass the start of the range and is held at 0; the two pages
    // forward below are held at the end, 1000, in the same way.
    EXPECT_EQ(view.hpos, 0);
    scrollView(view, ScrollAxis::Vertical, ScrollStep::PageForward);
    scrollView(view, ScrollAxis::Vertical, ScrollStep::PageForward);
    EXPECT_EQ(view.vpos, 1000);
    // A thumb step takes the position given instead of moving on from the current one.
    scrollView(view, ScrollAxis::Vertical, ScrollStep::Thumb, 333);
    EXPECT_EQ(view.vpos, 333);
    // Positions far beyond the bars' 16 bits are kept here and shown scaled.
    EXPECT_EQ(scrollBarValue(1'000'000, 1'000'000), 32767);
    EXPECT_EQ(fromScrollBarValue(32767, 1'000'000), 1'000'000);
    // A range that fits into 16 bits is shown unscaled.
    EXPECT_EQ(scrollBarValue(500, 1000), 500);
}

// An object far out is read as it is (only large positive values are scaled into 1000):
// its view holds positions and ranges that the scroll bars show within their 16 bits.
TEST(SheetView, AnObjectFarOutKeepsItsRangesAndBars)
{
    // 3e20 is more than even a 64-bit integer holds (about 9.2e18), so a range simply converted
    // from the span would overflow. The checks for positive ranges and for a position within them
    // would catch that.
    SheetView view = resetTo(3e20);
    EXPECT_GT(view.hmax, 0);
    EXPECT_GT(view.vmax, 0);
    EXPECT_GE(view.hpos, 0);
    EXPECT_LE(view.hpos, view.hmax);
    EXPECT_EQ(scrollBarValue(view.hmax, view.hmax), 32767);
    const int shown = scrollBarValue(view.hpos, view.hmax);
    EXPECT_GE(shown, 0);
    EXPECT_LE(shown, 32767);
    scrollView(view, ScrollAxis::Horizontal, ScrollStep::PageForward);
    EXPECT_LE(view.hpos, view.hmax);
    EXPECT_EQ(fromScrollBarValue(32767, view.hmax), view.hmax);
}

TEST(SheetDrawing, SegmentsAreClippedToTheClientArea)
{
    struct Case {
        const char* what;
        SheetPoint from, to;
        bool drawn;
        gdi::Point a, b;
    };
    // The line through the left edge runs from x -10 to 10, so it meets x = 0 half-way, at y 20.
    // The far end at 1e12 does not fit into 32 bits and must be cut before it becomes a pixel. The
    // borders at 100 still count as inside.
    const std::vector<Case> cases{
        {"inside", {10, 10}, {50, 60}, true, {10, 10}, {50, 60}},
        {"through the left edge", {-10, 10}, {10, 30}, true, {0, 20}, {10, 30}},
        {"above and right, crossing the top inside", {90, 10}, {110, -10}, true, {90, 10}, {100, 0}},
        {"above and right, crossing the top beyond the width", {50, 90}, {150, -10}, false, {}, {}},
        {"far off, kept as doubles", {50, 50}, {1e12, 1e12}, true, {50, 50}, {100, 100}},
    };
    for (const Case& test : cases) {
        const auto clipped = clipSegment(test.from, test.to, 100, 100);
        ASSERT_EQ(clipped.has_value(), test.drawn) << test.what;
        if (clipped) {
            EXPECT_EQ(clipped->first, test.a) << test.what;
            EXPECT_EQ(clipped->second, test.b) << test.what;
        }
    }
}

TEST(SheetDrawing, TextLabelsShowTheirTextAndColour)
{
    // A label that is no text label gives no value at all, which differs from a text label without
    // a colour.
    EXPECT_EQ(pointText(".a", 3), std::nullopt);
    const auto plain = pointText("[TEXT/Tür] rest", 3);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->text, "Tür");
    EXPECT_FALSE(plain->colour);
    const auto coloured = pointText("[TEXT/255/0/10/Dach]", 3);
    ASSERT_TRUE(coloured);
    EXPECT_EQ(coloured->text, "Dach");
    EXPECT_EQ(*coloured->colour, (gdi::Colour{255, 0, 10}));
    // The text "n" stands for the point's own number, here the 17 passed in.
    EXPECT_EQ(pointText("[TEXT/n]", 17)->text, "17");
}

} // namespace
} // namespace kuvix::editor
