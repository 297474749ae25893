#include "core/draw_planes.h"

#include "render_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace kuvix {
namespace {

using gdi::Colour;
using test::RenderWorld;

// Shade values of planes at depth 100 with distance 100.
TEST(PlaneShade, FollowsTheNormalInMonoAndStereo)
{
    RenderWorld world;
    world.rectanglePlane(-10, -10, 10, 10, 0, {});                 // facing the viewer
    // Turned 45 degrees about the vertical axis (depth grows with x).
    const std::int32_t a = world.point(-10, -10, -10), b = world.point(10, 10, -10), c = world.point(10, 10, 10);
    world.plane({a, b, c}, {});
    // Three points on one screen row at different depths: seen edge-on.
    const std::int32_t d = world.point(0, 0, 0), e = world.point(10, 50, 0), f = world.point(-10, -30, 0);
    world.plane({d, e, f}, {});
    // Three points in one place: no normal at all.
    const std::int32_t g = world.point(5, 0, 5);
    world.plane({g, g, g}, {});
    world.build();
    world.view.shadeFactor = 300;
    setViewRotation(world.view, 0);
    beginFrame(world.view, 100, 80);
    std::vector<ScreenPoint> screen(std::size_t(world.scene.pointCount) + 1);
    std::vector<double> depths(screen.size());
    PassContext mono;
    mono.width = 100;
    mono.height = 80;
    mono.screen = screen.data();
    mono.depths = depths.data();
    for (std::int32_t i = 1; i <= world.scene.pointCount; ++i)
        mono.keep(i, projectPoint(world.view, world.scene.points[std::size_t(i)]));
    PassContext left = mono, right = mono;
    left.pass = Pass::LeftEye;
    right.pass = Pass::RightEye;

    // Facing: s = min(8, distance / shadeFactor) in mono, 8 in stereo.
    EXPECT_EQ(planeShade(world.scene, 1, world.view, mono), 100.0 / 300);
    EXPECT_EQ(planeShade(world.scene, 1, world.view, left), 8.0);
    world.view.shadeFactor = 10;
    EXPECT_EQ(planeShade(world.scene, 1, world.view, mono), 8.0);
    world.view.shadeFactor = 50;

    const double turned = planeShade(world.scene, 2, world.view, left).value_or(-1);
    EXPECT_GT(turned, 0.5);
    EXPECT_LT(turned, 7.5);
    EXPECT_EQ(planeShade(world.scene, 3, world.view, mono), 0.0);
    EXPECT_EQ(planeShade(world.scene, 3, world.view, right), 0.0);
    EXPECT_EQ(planeShade(world.scene, 4, world.view, mono), std::nullopt);
}

struct FillCase {
    const char* what;
    Pass pass;
    bool trueColour;
    std::optional<double> shade;
    bool highlighted;
    Colour own;
    Colour foreground, background;
    int pattern;
};

class PlaneFillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(PlaneFillTest, ChoosesColoursAndPattern)
{
    const FillCase& c = GetParam();
    Settings options;
    options.optionFlags = option::blackBackground | option::redBlue;
    RenderSettings settings{options.optionFlags, coloursInEffect(options), 1};
    PassContext context;
    context.pass = c.pass;
    context.trueColour = c.trueColour;
    context.settings = &settings;
    context.eyeColour = c.pass == Pass::LeftEye ? Colour{64, 32, 0} : Colour{0, 0, 64};
    LineEntry plane;
    plane.isPlane = true;
    plane.red = c.own.red;
    plane.green = c.own.green;
    plane.blue = c.own.blue;
    const PlaneFill fill = planeFill(plane, context, c.shade, c.highlighted);
    EXPECT_EQ(fill.foreground, c.foreground) << c.what;
    EXPECT_EQ(fill.background, c.background) << c.what;
    EXPECT_EQ(fill.pattern, c.pattern) << c.what;
}

constexpr Colour brown{200, 100, 0};
constexpr Colour black = gdi::black;
constexpr double facingAt350 = 350.0 / 300; // s of a facing plane at distance 350

INSTANTIATE_TEST_SUITE_P(
    Cases, PlaneFillTest,
    ::testing::Values(
        // mono, true colour: the plane's colour times 5 / (11 - s)
        FillCase{"edge-on", Pass::Mono, true, 0.0, false, brown, {90, 45, 0}, black, 0},
        FillCase{"facing at 350", Pass::Mono, true, facingAt350, false, brown, {101, 50, 0}, black, 0},
        FillCase{"facing, bright", Pass::Mono, true, 8.0, false, {200, 100, 20}, {255, 166, 33}, black, 0},
        FillCase{"no shading", Pass::Mono, true, std::nullopt, false, brown, brown, black, 0},
        // mono, palette: the ramp pattern over the own colour
        FillCase{"palette facing at 350", Pass::Mono, false, facingAt350, false, brown, brown, black, 6},
        FillCase{"palette edge-on", Pass::Mono, false, 0.0, false, brown, brown, black, 8},
        FillCase{"palette facing", Pass::Mono, false, 8.0, false, brown, brown, black, 0},
        FillCase{"palette no shading", Pass::Mono, false, std::nullopt, false, brown, brown, black, 0},
        // stereo, true colour: the eye colour in the plane's brightness, both colours alike
        FillCase{"left eye facing", Pass::LeftEye, true, 8.0, false, {255, 0, 0}, {106, 53, 0}, {106, 53, 0}, 0},
        FillCase{"right eye, half bright", Pass::RightEye, true, 8.0, false, {0, 51, 0}, {0, 0, 21}, {0, 0, 21}, 0},
        FillCase{"stereo black plane", Pass::LeftEye, true, 8.0, false, black, black, black, 0},
        // stereo, palette: the eye colour over black
        FillCase{"palette left eye", Pass::LeftEye, false, 8.0, false, brown, {64, 32, 0}, black, 0},
        FillCase{"palette right eye edge-on", Pass::RightEye, false, 0.0, false, brown, {0, 0, 64}, black, 8},
        // found planes: the highlight colour over black, in every pass
        FillCase{"found, mono", Pass::Mono, true, 4.0, true, brown, {128, 0, 128}, black, 0},
        FillCase{"found, right eye", Pass::RightEye, false, 4.0, true, brown, {128, 0, 128}, black, 4}));

// The picture of a facing plane at s = 2 (distance 100, shade factor 50) on a palette
// canvas: pattern 6 (rows AA FF ...) leaves one pixel in four in the plane's colour.
TEST(DrawPlanes, PaletteCanvasesShadeWithPatterns)
{
    RenderWorld world(gdi::ColourDepth::Palette256);
    world.options.optionFlags = option::blackBackground | option::planes | option::shading;
    world.view.shadeFactor = 50;
    world.rectanglePlane(-10, -10, 10, 10, 0, {200, 100, 0});
    world.draw();
    const std::string expected = "#.#.#.#.\n"
                                 "........\n"
                                 "#.#.#.#.\n"
                                 "........\n";
    std::string picture;
    for (int y = 40; y < 44; ++y) {
        for (int x = 41; x < 49; ++x)
            picture += world.at(x, y) == Colour{200, 100, 0} ? '#' : world.at(x, y) == gdi::black ? '.' : 'o';
        picture += '\n';
    }
    EXPECT_EQ(picture, expected);
}

TEST(DrawPlanes, APlaneWithoutNormalKeepsTheShadeBeforeIt)
{
    RenderWorld world(gdi::ColourDepth::Palette256);
    world.options.optionFlags = option::blackBackground | option::planes | option::shading;
    // Far and facing: s = distance / shade factor = 4, pattern 4 (rows AA 55 ...); on
    // screen x 24..37, y 21..41.
    world.view.shadeFactor = 25;
    world.rectanglePlane(20, -30, 40, 0, 50, {0, 0, 255});
    // Near, its first three points in one place: it takes s = 4 as well, where a fresh
    // start would be edge-on (all background). On screen x 61..81, y 41..57.
    const std::int32_t g = world.point(-10, 0, 0);
    const std::int32_t h = world.point(-30, 0, 0), i = world.point(-30, 0, 16), j = world.point(-10, 0, 16);
    world.plane({g, g, g, h, i, j}, {0, 255, 0});
    world.draw();
    auto rowOf = [&](int y, int x0, Colour ink) {
        std::string row;
        for (int x = x0; x < x0 + 8; ++x)
            row += world.at(x, y) == ink ? '#' : world.at(x, y) == gdi::black ? '.' : 'o';
        return row;
    };
    for (Colour ink : {Colour{0, 0, 255}, Colour{0, 255, 0}}) {
        const int x0 = ink.blue ? 24 : 64;
        const int y0 = ink.blue ? 32 : 48;
        EXPECT_EQ(rowOf(y0, x0, ink), ".#.#.#.#");
        EXPECT_EQ(rowOf(y0 + 1, x0, ink), "#.#.#.#.");
    }
}

TEST(DrawPlanes, TrueColourCanvasesShadeWithBrightness)
{
    RenderWorld world;
    world.options.optionFlags = option::blackBackground | option::planes | option::shading;
    world.view.shadeFactor = 50; // s = 2: brightness 5 / 9
    world.rectanglePlane(-10, -10, 10, 10, 0, {200, 100, 0});
    world.draw();
    EXPECT_EQ(world.at(45, 45), (Colour{111, 55, 0}));
    EXPECT_EQ(world.count(Colour{111, 55, 0}), 20 * 20);
}

TEST(DrawPlanes, StereoPlanesCombineTheEyeColours)
{
    RenderWorld world;
    world.options.optionFlags = option::blackBackground | option::redBlue | option::planes | option::shading;
    world.view.eyeAngle = stereoEyeAngle;
    world.rectanglePlane(-10, -10, 10, 10, 0, {255, 0, 0});
    world.draw();
    // Facing in both eyes: s = 8, each eye's colour times 5/3, combined by OR.
    EXPECT_EQ(world.at(51, 41), (Colour{106, 53, 106}));
}

TEST(DrawPlanes, PlanesWithTooFewVisibleVerticesAreSkipped)
{
    RenderWorld world;
    world.options.optionFlags = option::blackBackground | option::planes;
    world.view.penetrationDepth = 120;
    // Only the far corner lies beyond the penetration depth: one vertex, nothing drawn.
    const std::int32_t a = world.point(-10, 0, -10), b = world.point(10, 0, -10), c = world.point(10, 40, 10);
    world.plane({a, b, c}, {255, 0, 0});
    // All corners beyond it: drawn.
    world.rectanglePlane(-40, -30, -20, -20, 50, {0, 255, 0});
    world.draw();
    EXPECT_EQ(world.count(Colour{255, 0, 0}), 0);
    EXPECT_GT(world.count(Colour{0, 255, 0}), 0);
}

} // namespace
} // namespace kuvix
