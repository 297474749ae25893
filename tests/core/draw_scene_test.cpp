#include "core/draw_scene.h"

#include "render_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kuvix {
namespace {

using gdi::Colour;
using test::RenderWorld;

constexpr Colour yellow{255, 255, 0};
constexpr Colour highlight{128, 0, 128};

TEST(DrawScene, MonoPolylineLeavesItsEndPixel)
{
    RenderWorld world;
    const std::int32_t a = world.point(10, 0, 0), b = world.point(-10, 0, 0), c = world.point(-10, 0, 5);
    world.line({a, b, c});
    world.draw();
    // (41, 41) to (61, 41) to (61, 46): the corner pixel is painted by the second segment
    // only, the last end pixel by none.
    EXPECT_EQ(world.count(yellow), 20 + 5);
    EXPECT_EQ(world.at(41, 41), yellow);
    EXPECT_EQ(world.at(61, 41), yellow);
    EXPECT_EQ(world.at(61, 46), gdi::black);
    EXPECT_EQ(world.count(gdi::black), 100 * 80 - 25);
}

// A vertical line at x = 0 is where both eyes draw it; one at x = 20 lands in column 30
// for the left eye and 31 for the right, so each shows one eye alone.
struct CombinationCase {
    const char* what;
    std::uint32_t options;
    double eyeAngle;
    Colour paper, shared, leftOnly, rightOnly;
};

class EyeCombinationTest : public ::testing::TestWithParam<CombinationCase> {};

TEST_P(EyeCombinationTest, CombinesTheEyes)
{
    const CombinationCase& c = GetParam();
    RenderWorld world;
    world.options.optionFlags = c.options;
    world.view.eyeAngle = c.eyeAngle;
    world.line({world.point(0, 0, -10), world.point(0, 0, 10)});
    world.line({world.point(20, 0, -10), world.point(20, 0, 10)});
    world.draw();
    EXPECT_EQ(world.at(5, 5), c.paper) << c.what;
    EXPECT_EQ(world.at(51, 41), c.shared) << c.what;
    EXPECT_EQ(world.at(30, 41), c.leftOnly) << c.what;
    EXPECT_EQ(world.at(31, 41), c.rightOnly) << c.what;
}

constexpr std::uint32_t black = option::blackBackground;
constexpr std::uint32_t redBlue = option::redBlue;
constexpr std::uint32_t stereoBit = option::stereo;

INSTANTIATE_TEST_SUITE_P(
    Cases, EyeCombinationTest,
    ::testing::Values(
        CombinationCase{"mono on black", black, 0, gdi::black, yellow, gdi::black, yellow},
        CombinationCase{"mono on white", 0, 0, gdi::white, gdi::black, gdi::white, gdi::black},
        // the stereo bit alone does not make an anaglyph
        CombinationCase{"stereo bit, no eye angle", black | stereoBit, 0, gdi::black, yellow, gdi::black, yellow},
        CombinationCase{"red/blue on black", black | redBlue, stereoEyeAngle, gdi::black, {64, 32, 64},
                        {64, 32, 0}, {0, 0, 64}},
        CombinationCase{"red/green on black", black, stereoEyeAngle, gdi::black, {64, 96, 0}, {64, 32, 0},
                        {0, 64, 0}},
        CombinationCase{"red/blue on white", redBlue, stereoEyeAngle, gdi::white, gdi::black, {0, 192, 192},
                        {192, 0, 0}},
        CombinationCase{"red/green on white", 0, stereoEyeAngle, gdi::white, gdi::black, {0, 192, 0},
                        {192, 0, 0}}));

TEST(DrawScene, FoundEntriesAreHighlighted)
{
    for (double eyeAngle : {0.0, stereoEyeAngle}) {
        RenderWorld world;
        world.line({world.point(0, 0, -10), world.point(0, 0, 10)}, "Haus/Dach");
        world.line({world.point(-20, 0, -10), world.point(-20, 0, 10)}, "Haus/Wand");
        world.view.eyeAngle = eyeAngle;
        world.build();
        world.scene.findKeyword = "Dach";
        RenderSettings settings{world.options.optionFlags, coloursInEffect(world.options), 1};
        drawScene(world.canvas, world.scene, world.view, settings, world.scratch);
        if (eyeAngle == 0) {
            EXPECT_EQ(world.at(51, 41), highlight);
            EXPECT_EQ(world.at(71, 41), yellow);
        } else {
            // Black adds nothing to a black anaglyph: the found line disappears.
            EXPECT_EQ(world.at(51, 41), gdi::black);
            EXPECT_NE(world.at(71, 41), gdi::black);
        }
    }
}

TEST(DrawScene, AnEmptyKeywordHighlightsNothing)
{
    RenderWorld world;
    world.line({world.point(0, 0, -10), world.point(0, 0, 10)}, "Haus/Dach");
    world.draw();
    EXPECT_EQ(world.at(51, 41), yellow);
}

TEST(DrawScene, SegmentsLeavingTheExtendedWindowAreSkippedWhole)
{
    RenderWorld world;
    // Screen x -101 is beyond -W: the segment from there is not drawn, the next one is.
    world.line({world.point(152, 0, 0), world.point(10, 0, 0), world.point(10, 0, 10)});
    // Screen x -50 is inside the extended window: that segment is drawn, clipped.
    world.line({world.point(101, 0, -20), world.point(10, 0, -20)});
    world.draw();
    EXPECT_EQ(world.sketch(41, 41, yellow).substr(0, 45), std::string(41, '.') + "#...");
    EXPECT_EQ(world.at(41, 45), yellow);
    EXPECT_EQ(world.at(0, 21), yellow);
    EXPECT_EQ(world.at(40, 21), yellow);
}

TEST(DrawScene, OnlyTheEndPointIsTestedAgainstThePenetrationDepth)
{
    RenderWorld world;
    world.view.penetrationDepth = 100; // points at y = 0 lie exactly at it and do not pass
    // (41, 41) at depth 100 -> (60, 41) at depth 110 -> (61, 51) at depth 100
    world.line({world.point(10, 0, 0), world.point(-10, 10, 0), world.point(-10, 0, 10)});
    world.draw();
    EXPECT_EQ(world.at(41, 41), yellow);
    EXPECT_EQ(world.at(59, 41), yellow);
    EXPECT_EQ(world.count(yellow), 19);
}

TEST(DrawScene, WithoutPlaneDisplayPlanesAreOutlines)
{
    RenderWorld world;
    world.options.optionFlags = option::blackBackground | option::shading; // planes bit clear
    world.rectanglePlane(-10, -10, 10, 10, 0, {255, 0, 0});
    world.draw();
    EXPECT_EQ(world.at(41, 31), yellow);
    EXPECT_EQ(world.at(51, 41), gdi::black);
    EXPECT_EQ(world.count(Colour{255, 0, 0}), 0);
}

// A far red plane and a near green one listed first, and a polyline nearer still: drawn
// back to front, the green covers the red where they overlap, and the line covers both.
struct OverlapCase {
    const char* what;
    std::uint32_t options;
    Colour overlap, line, paper;
};

class PlaneOverlapTest : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(PlaneOverlapTest, NearerPlanesAreDrawnLater)
{
    const OverlapCase& c = GetParam();
    RenderWorld world;
    world.options.optionFlags = c.options | option::planes;
    world.rectanglePlane(-5, -5, 15, 15, 0, {0, 255, 0});      // near: depth 100
    world.rectanglePlane(-30, -30, 10, 10, 50, {255, 0, 0});   // far: depth 150
    world.line({world.point(20, -10, 0), world.point(-20, -10, 0)});
    world.draw();
    EXPECT_EQ(world.at(5, 5), c.paper) << c.what;
    EXPECT_EQ(world.at(50, 45), c.overlap) << c.what;
    EXPECT_EQ(world.at(45, 41), c.line) << c.what;
    // the far plane alone: x 10..30 on screen maps to 51 - (-30 .. 10) * 100 / 150
    EXPECT_EQ(world.at(65, 30), (Colour{255, 0, 0})) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlaneOverlapTest,
    ::testing::Values(OverlapCase{"copy on black", option::blackBackground, {0, 255, 0}, yellow, gdi::black},
                      OverlapCase{"glass on black", option::blackBackground | option::glassEffect, {255, 255, 0},
                                  {255, 255, 0}, gdi::black},
                      OverlapCase{"copy on white", 0, {0, 255, 0}, gdi::black, gdi::white},
                      OverlapCase{"glass on white", option::glassEffect, gdi::black, gdi::black, gdi::white}));

TEST(DrawScene, AnEmptySceneOnlyClears)
{
    for (std::uint32_t options : {option::blackBackground, std::uint32_t(0)}) {
        RenderWorld world;
        world.options.optionFlags = options | option::radii | option::labels | option::planes;
        world.draw();
        const Colour paper = options ? gdi::black : gdi::white;
        EXPECT_EQ(world.count(paper), 100 * 80);
    }
}

// Records how often the renderer changes the canvas state; draws nothing.
class CountingCanvas final : public gdi::Canvas {
public:
    int width() const override { return 100; }
    int height() const override { return 80; }
    gdi::ColourDepth colourDepth() const override { return gdi::ColourDepth::TrueColour; }
    void setForeground(Colour colour) override
    {
        ++foregroundChanges;
        Canvas::setForeground(colour);
    }
    void setPen(gdi::PenStyle style, int width) override
    {
        ++penChanges;
        Canvas::setPen(style, width);
    }
    void setPatternBrush(const gdi::Pattern& pattern) override
    {
        ++patternChanges;
        Canvas::setPatternBrush(pattern);
    }
    void moveTo(int x, int y) override
    {
        ++moves;
        Canvas::moveTo(x, y);
    }
    void lineTo(int x, int y) override
    {
        ++segments;
        drawingState.position = {x, y};
    }
    void polygon(std::span<const gdi::Point>) override { ++polygons; }
    void ellipse(int, int, int, int) override {}
    void rectangle(int, int, int, int) override {}
    void textOut(int, int, std::string_view) override {}
    void clear(gdi::ClearColour) override {}

    int foregroundChanges = 0, penChanges = 0, patternChanges = 0, moves = 0, segments = 0, polygons = 0;
};

TEST(DrawScene, CanvasStateChangesOnlyWhenAValueChanges)
{
    RenderWorld world;
    for (int k = 0; k < 30; ++k)
        world.line({world.point(-20, 0, k - 15), world.point(0, 0, k - 15), world.point(20, 0, k - 14)});
    for (int k = 0; k < 10; ++k)
        world.rectanglePlane(-10 + 3 * k, -10, 10 + 3 * k, 10, 10 + 10 * k, {200, 0, 0});
    world.build();
    RenderSettings settings{option::blackBackground, coloursInEffect(world.options), 1};

    CountingCanvas mono;
    drawScene(mono, world.scene, world.view, settings, world.scratch);
    EXPECT_EQ(mono.foregroundChanges, 1); // one line colour for all entries
    EXPECT_EQ(mono.penChanges, 0);        // a solid one-pixel pen is what a canvas starts with
    EXPECT_EQ(mono.segments, 30 * 2 + 10 * 4);
    EXPECT_EQ(mono.moves, 30 + 10);       // one per entry: its segments join up

    CountingCanvas stereo;
    world.view.eyeAngle = stereoEyeAngle;
    drawScene(stereo, world.scene, world.view, settings, world.scratch);
    EXPECT_EQ(stereo.foregroundChanges, 2); // one eye colour each

    // With planes shown, all planes lie behind all polylines: the pen, the pattern and
    // the colour change once for the planes and once for the polylines.
    CountingCanvas planes;
    world.scene.showPlanes = true;
    world.view.eyeAngle = 0;
    RenderSettings planeSettings{option::blackBackground | option::planes, coloursInEffect(world.options), 1};
    drawScene(planes, world.scene, world.view, planeSettings, world.scratch);
    EXPECT_EQ(planes.polygons, 10);
    EXPECT_EQ(planes.patternChanges, 1);
    EXPECT_EQ(planes.penChanges, 2);
    EXPECT_EQ(planes.foregroundChanges, 2);
}

// A frame for a scaled screen is drawn at its device pixels: the same picture as at scale
// 1, enlarged by the scale up to rounding, with lines still one pixel wide.
class ScaledFrameTest : public ::testing::TestWithParam<double> {};

TEST_P(ScaledFrameTest, ShowsTheSamePictureAtDevicePixelsWithLinesOnePixelWide)
{
    const double scale = GetParam();
    auto build = [](RenderWorld& world) {
        const std::int32_t a = world.point(30, 0, -20), b = world.point(-30, 0, -20), c = world.point(-25, 40, 25),
                           d = world.point(10, -30, 15, 3);
        world.line({a, b, c, d});
    };
    RenderWorld logical;
    build(logical);
    logical.draw();
    RenderWorld device(gdi::ColourDepth::TrueColour, int(std::ceil(100 * scale)), int(std::ceil(80 * scale)));
    device.pixelScale = scale;
    build(device);
    device.draw();

    // The frames' own projections, as the mono pass left them in the scratch tables and
    // under the view each frame set up.
    for (std::int32_t i = 1; i <= logical.scene.pointCount; ++i) {
        const ScreenPoint one = logical.scratch.screen[std::size_t(i)];
        const ScreenPoint scaled = device.scratch.screen[std::size_t(i)];
        EXPECT_NEAR(scaled.x, one.x * scale, scale + 1) << "point " << i << " at scale " << scale;
        EXPECT_NEAR(scaled.y, one.y * scale, scale + 1) << "point " << i << " at scale " << scale;
        EXPECT_DOUBLE_EQ(projectPoint(device.view, device.scene.points[std::size_t(i)]).depth,
                         projectPoint(logical.view, logical.scene.points[std::size_t(i)]).depth)
            << "point " << i;
    }
    // The segment from point 1 to point 2 is horizontal: one row of the device canvas.
    const int row = device.scratch.screen[1].y;
    const int middle = (device.scratch.screen[1].x + device.scratch.screen[2].x) / 2;
    EXPECT_EQ(device.at(middle, row), yellow) << device.sketch(row - 2, row + 2, yellow);
    EXPECT_EQ(device.at(middle, row - 1), gdi::black) << device.sketch(row - 2, row + 2, yellow);
    EXPECT_EQ(device.at(middle, row + 1), gdi::black) << device.sketch(row - 2, row + 2, yellow);
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledFrameTest, ::testing::Values(1.0, 1.5, 2.0));

} // namespace
} // namespace kuvix
