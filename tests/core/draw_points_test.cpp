/*
 * Checks how scene points are projected, and how discs and text labels are then drawn at them. The
 * projection test fills one table point by point through projectPoint and keep, a second through
 * projectPoints, and compares the two bit for bit. Table tests then pin down the plain
 * calculations: disc radius, label size, and the text and colour read from a label. The remaining
 * tests set options and view on a RenderWorld, add points, call draw, and only then read pixels
 * from its canvas, in mono and in stereo.
 */
#include "core/render/draw_points.h"

#include "render_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>
#include <vector>

namespace kuvix {
namespace {

using gdi::Colour;
using test::RenderWorld;

// The pass's projection loops go four or two points at a time; every point must get
// exactly what projectPoint gives it, and the table entries keep() makes of that, whatever
// the values: counts of every remainder, points in the eye plane, far off to the side,
// behind the viewer, NaN. The points to look at again (a radius, a label long enough for
// the text prefix) come out in point order.
TEST(PointProjection, BatchLoopGivesWhatProjectPointGivesPointByPoint)
{
    // The fixed seed gives the same scenes on each run with the same standard library, so a
    // reported round and point can be found again. Adding or removing one draw from the generator
    // shifts all the values after it.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(-300, 300);
    std::uniform_real_distribution<double> angle(-3.2, 3.2);
    std::uniform_int_distribution<int> pick(0, 9);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (int round = 0; round < 40; ++round) {
        ViewParams view;
        view.alpha = angle(random);
        view.beta = angle(random);
        view.gamma = angle(random);
        // Apart from the rounds with distance 0, this runs from -250 to 350, so a good part of a
        // scene can end up at negative depth.
        view.distance = round % 5 == 0 ? 0.0 : 50 + coordinate(random);
        view.shiftX = coordinate(random) / 10;
        view.penetrationDepth = round % 3 == 0 ? 0.0 : std::fabs(coordinate(random));
        setViewRotation(view, 0);
        if (round % 7 == 0)
            view.rotation = Rotation{}; // unturned: a point at y = -distance has depth exactly 0
        beginFrame(view, 640, 480);

        Scene scene;
        // The counts run from 101 to 140, so each remainder of a division by four or two occurs
        // and the leftover points after the last full batch get tested too. The count must be set
        // before allocate, which is given nothing but the scene.
        scene.pointCount = 101 + round; // odd and even counts
        allocate(scene);
        for (std::int32_t i = 1; i <= scene.pointCount; ++i) {
            Point3& p = scene.points[std::size_t(i)];
            p = Point3{};
            p.x = coordinate(random);
            p.y = coordinate(random);
            p.z = coordinate(random);
            // pick gives 0 to 9, so about one point in ten falls into each special case and six in
            // ten stay ordinary. The mix puts odd values beside plain ones in the same batch,
            // where one lane could disturb another.
            switch (pick(random)) {
            case 0: p.y = -view.distance; break;
            case 1: p.x *= 1e6; break;                          // far outside the 16 bits
            case 2: p.z = nan; break;
            case 3: p.y *= 1e-9; break;
            default: break;
            }
            if (pick(random) == 0)
                p.radius = 1.5;
            // "[TEXT/x]" has eight characters and has to be marked; "short" has five, one fewer
            // than the prefix "[TEXT/", and must not be marked for its label.
            if (pick(random) == 1)
                scene.pointLabels.set(std::size_t(i), pick(random) < 5 ? "[TEXT/x]" : "short");
        }

        // The copy is compared as raw bytes at the end of the round, since some coordinates are
        // NaN and would not compare equal even to themselves.
        const auto before = scene.points;
        std::vector<std::int32_t> expectedMarked;
        // A point with both a radius and a long label is expected once, not twice. Points are
        // numbered from 1, so the tables below have one slot more than there are points.
        for (std::int32_t i = 1; i <= scene.pointCount; ++i)
            if (scene.points[std::size_t(i)].radius > 0 || scene.pointLabels.length(std::size_t(i)) >= 6)
                expectedMarked.push_back(i);
        const std::size_t slots = std::size_t(scene.pointCount) + 1;
        std::vector<ScreenPoint> fastTable(slots), slowTable(slots);
        std::vector<double> fastDepths(slots), slowDepths(slots);
        std::vector<Projected> slow(slots);
        PassContext context;
        context.width = 640;
        context.height = 480;
        context.penetrationDepth = view.penetrationDepth;
        context.screen = slowTable.data();
        context.depths = slowDepths.data();
        // Builds the reference: projectPoint for each single point, and keep to turn the result
        // into table entries. The context then has its table pointers switched, so both ways share
        // the same window size and penetration depth.
        for (std::int32_t i = 1; i <= scene.pointCount; ++i) {
            slow[std::size_t(i)] = projectPoint(view, scene.points[std::size_t(i)]);
            context.keep(i, slow[std::size_t(i)]);
        }
        // With a depth table and without one (a wire frame keeps none).
        for (const bool withDepths : {true, false}) {
            // Both tables are cleared before each run, or results left from the run with depths
            // would hide a point that the second run skips. Without a depth table the cleared
            // depths must still read 0.0 afterwards.
            std::fill(fastTable.begin(), fastTable.end(), ScreenPoint{});
            std::fill(fastDepths.begin(), fastDepths.end(), 0.0);
            context.screen = fastTable.data();
            context.depths = withDepths ? fastDepths.data() : nullptr;
            std::vector<std::int32_t> marked{99}; // emptied first
            projectPoints(scene, view, context, &marked, true);
            EXPECT_EQ(marked, expectedMarked) << "round " << round;

            for (std::int32_t i = 1; i <= scene.pointCount; ++i) {
                const Projected& expected = slow[std::size_t(i)];
                const ScreenPoint f = fastTable[std::size_t(i)], s = slowTable[std::size_t(i)];
                const Point3& p = scene.points[std::size_t(i)];
                std::ostringstream where;
                where << "round " << round << ", point " << i << " (" << p.x << ", " << p.y << ", " << p.z
                      << "), depth " << expected.depth << ", screen " << expected.screenX << ", " << expected.screenY
                      << (withDepths ? "" : ", without depths");
                // Bit for bit, so that a -0 or a different NaN would show too.
                const double want = withDepths ? expected.depth : 0.0;
                ASSERT_TRUE(std::memcmp(&fastDepths[std::size_t(i)], &want, sizeof(double)) == 0)
                    << where.str() << ", got " << fastDepths[std::size_t(i)];
                ASSERT_EQ(f.x, s.x) << where.str();
                ASSERT_EQ(f.y, s.y) << where.str();
                ASSERT_EQ(int(f.flags), int(s.flags)) << where.str();
            }
        }
        // The pass reads the scene's points and writes nothing into them.
        ASSERT_TRUE(std::memcmp(before.data(), scene.points.data(), before.size() * sizeof(Point3)) == 0)
            << "round " << round;
    }
}

TEST(PointDiscs, RadiusShrinksWithDepth)
{
    struct Case {
        double objectSize, depth, radius;
        int pixels;
    };
    // The expected values follow trunc(objectSize / depth * radius + 1). For 10, 350 and 50 that
    // is 1.43 + 1 = 2.43, so 2 pixels; the added 1 keeps even a radius of 0.01 visible as 1 pixel.
    for (const Case& c : {Case{10, 350, 20, 1}, Case{10, 350, 50, 2}, Case{10, 350, 0.01, 1}, Case{1, 10, 95, 10},
                          Case{100, 10, 1, 11}}) {
        EXPECT_EQ(discRadius(c.objectSize, c.depth, c.radius), c.pixels)
            << "object size " << c.objectSize << ", depth " << c.depth << ", radius " << c.radius;
    }
}

TEST(PointLabels, SizeFallsWithDepth)
{
    struct Case {
        double depth, extent, factor;
        int size;
    };
    // The sizes fit 34 - 4 * depth / (extent * factor), cut to a whole number and held between 2
    // and 34. Depth 30 at extent 100 gives 32.8 and so 32; depth 800 just reaches 2, and a
    // negative depth stays at 34.
    for (const Case& c : {Case{50, 100, 1, 32}, Case{100, 50, 2, 30}, Case{800, 100, 1, 2}, Case{5000, 100, 1, 2},
                          Case{-40, 100, 1, 34}, Case{0, 100, 1, 34}, Case{20, 100, 1, 33}, Case{30, 100, 1, 32}}) {
        EXPECT_EQ(labelSize(c.depth, c.extent, c.factor), c.size)
            << "depth " << c.depth << ", extent " << c.extent << ", factor " << c.factor;
    }
}

struct LabelCase {
    const char* label;
    Pass pass;
    const char* text;
    Colour colour;
};

class LabelTextTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(LabelTextTest, ReadsTextAndColour)
{
    const LabelCase& c = GetParam();
    const Projected point{123.456, -7, 33};
    const LabelText label = labelText(point, c.label, 42, c.pass);
    EXPECT_EQ(label.text, c.text) << c.label;
    // The stereo cases leave their colour empty because it is not compared: in those passes the
    // drawn text takes the eye's colour.
    if (c.pass == Pass::Mono) {
        EXPECT_EQ(label.colour, c.colour) << c.label;
    }
}

constexpr Colour white = gdi::white;

// In mono up to three leading numbers become the colour, missing ones count as 0, and the rest is
// text, slashes included. Numbers lose their fraction and wrap to a byte: 300 becomes 44, -1
// becomes 255, 7.9 becomes 7. In stereo the text is what follows the last slash before the closing
// bracket. A substitution needs its letter to be the whole text, so "zz" stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, LabelTextTest,
    ::testing::Values(LabelCase{"[TEXT/255/0/0/Top]", Pass::Mono, "Top", {255, 0, 0}},
                      LabelCase{"[TEXT/255/0/0/Top]", Pass::LeftEye, "Top", {}},
                      LabelCase{"[TEXT/Top]", Pass::Mono, "Top", white},
                      LabelCase{"[TEXT/12/Top]", Pass::Mono, "Top", {12, 0, 0}},
                      LabelCase{"[TEXT/300/-1/7.9/Top]", Pass::Mono, "Top", {44, 255, 7}},
                      LabelCase{"[TEXT/1/2/3/a/b]", Pass::Mono, "a/b", {1, 2, 3}},
                      LabelCase{"[TEXT/1/2/3/a/b]", Pass::RightEye, "b", {}},
                      LabelCase{"[TEXT/no end", Pass::Mono, "no end", white},
                      LabelCase{"[TEXT/Top]tail/x", Pass::LeftEye, "Top", {}},
                      LabelCase{"[TEXT/]", Pass::Mono, "", white},
                      // the substitutions: depth to the hundredth, position, number
                      LabelCase{"[TEXT/z]", Pass::Mono, "123.46", white},
                      LabelCase{"[TEXT/0/0/255/z]", Pass::Mono, "123.46", {0, 0, 255}},
                      LabelCase{"[TEXT/x]", Pass::Mono, "-7", white},
                      LabelCase{"[TEXT/y]", Pass::LeftEye, "33", {}},
                      LabelCase{"[TEXT/n]", Pass::RightEye, "42", {}},
                      LabelCase{"[TEXT/zz]", Pass::Mono, "zz", white}));

TEST(PointLabels, DepthIsRoundedToHundredthsTiesToEven)
{
    // 0.125 and 0.375 are exact in binary and therefore real ties: 12.5 hundredths go to 12 and
    // 37.5 to 38. Rounding halves upwards would give 0.13 for the first.
    Projected point;
    for (auto [depth, text] : {std::pair{350.0, "350"}, std::pair{0.125, "0.12"}, std::pair{0.375, "0.38"},
                               std::pair{-2.0, "-2"}, std::pair{1e13, "1.0E+013"}}) {
        point.depth = depth;
        EXPECT_EQ(labelText(point, "[TEXT/z]", 1, Pass::Mono).text, text) << depth;
    }
}

// The radii option on: discs in the contrast colour on black.
RenderWorld discWorld(std::uint32_t extra = 0)
{
    RenderWorld world;
    world.options.optionFlags = option::blackBackground | option::radii | extra;
    return world;
}

TEST(PointDiscs, DiscFillsItsBoundingBox)
{
    RenderWorld world = discWorld();
    world.view.objectSize = 10; // r = trunc(10 / 100 * 5 + 1) = 1
    world.view.focalLength = 10;
    world.point(0, 0, 0, 5);
    world.draw();
    // The view now puts (0, 0, 0) at (50, 40): the box runs from (49, 39) to (52, 42).
    EXPECT_EQ(world.sketch(40, 40, gdi::white).substr(47, 6), "..###.");
    // The box is three pixels square, its right and bottom edges (52 and 42) being exclusive.
    // Nothing may be lit outside it; inside, five of nine pixels are enough, which leaves the
    // exact outline of so small a disc open.
    int inside = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x) {
            const bool lit = world.at(x, y) == gdi::white;
            const bool inBox = x >= 49 && x <= 51 && y >= 39 && y <= 41;
            EXPECT_FALSE(lit && !inBox) << x << "," << y;
            inside += lit;
        }
    EXPECT_GE(inside, 5);
}

TEST(PointDiscs, OnlyPointsWithARadiusInFrontOfThePenetrationDepthGetDiscs)
{
    RenderWorld world = discWorld();
    // The comparison is strict: at distance 100 a point with y = 0 has exactly depth 100 and gets
    // no disc, while y = 10 gives 110 and does.
    world.view.penetrationDepth = 100;
    world.point(20, 0, 0, 10);  // depth 100: not in front
    world.point(0, 10, 0, 10);  // depth 110: drawn
    world.point(-20, 20, 0, 0); // no radius
    world.draw();
    EXPECT_EQ(world.at(31, 41), gdi::black);
    EXPECT_EQ(world.at(51, 41), gdi::white);
    EXPECT_EQ(world.at(69, 41), gdi::black);
}

TEST(PointDiscs, RightEyeDiscsShowOnePixelInEightBlack)
{
    RenderWorld world = discWorld(option::redBlue);
    world.view.eyeAngle = stereoEyeAngle;
    world.point(0, 0, 0, 2000); // r = 21: both eyes' discs cover (40..48, 32..40)
    world.draw();
    // Pattern 1 (rows 00 44 00 11 ...): its set bits take the right eye's black.
    const Colour both{64, 32, 64}, left{64, 32, 0};
    EXPECT_EQ(world.at(40, 40), both);
    EXPECT_EQ(world.at(41, 33), left); // row 1, column 1: bit 0x40 of 0x44
    EXPECT_EQ(world.at(45, 33), left);
    EXPECT_EQ(world.at(43, 35), left); // row 3, column 3: bit 0x10 of 0x11
    EXPECT_EQ(world.at(42, 33), both);
}

class LabelDrawing : public ::testing::Test {
protected:
    // Counts the pixels of one colour in the box right of and below (x, y).
    int inkNear(const RenderWorld& world, int x, int y, Colour ink, int w = 30, int h = 40)
    {
        // The box is cut off at the canvas edge, so no pixel beyond it is asked for.
        int n = 0;
        for (int yy = y; yy < std::min(y + h, world.canvas.height()); ++yy)
            for (int xx = x; xx < std::min(x + w, world.canvas.width()); ++xx)
                n += world.at(xx, yy) == ink;
        return n;
    }
};

TEST_F(LabelDrawing, MonoLabelsTakeTheirColourAndHandItBack)
{
    RenderWorld world = discWorld(option::labels);
    world.point(40, 0, -30, 0, "[TEXT/255/0/0/Top]"); // (11, 11), no disc
    world.point(-20, 0, 10, 30);                      // a disc after it, in white
    world.draw();
    EXPECT_GT(inkNear(world, 11, 11, {255, 0, 0}, 60, 30), 20);
    EXPECT_EQ(world.at(71, 51), gdi::white);
    // The box spans x 11 to 70 and y 11 to 40, which leaves out the disc at (71, 51). If the
    // label's red were still in effect for the disc, the total would exceed the count in the box.
    EXPECT_EQ(world.count(Colour{255, 0, 0}), inkNear(world, 11, 11, {255, 0, 0}, 60, 30));
}

TEST_F(LabelDrawing, StereoLabelsTakeTheEyeColour)
{
    RenderWorld world = discWorld(option::labels | option::redBlue);
    world.view.eyeAngle = stereoEyeAngle;
    world.point(40, 0, -30, 0, "[TEXT/255/0/0/Top]");
    world.draw();
    EXPECT_EQ(world.count(Colour{255, 0, 0}), 0);
    // Text pixels may be lit by one eye or by both, so both eye colours and their OR are counted.
    const int lit = world.count(Colour{64, 32, 0}) + world.count(Colour{0, 0, 64}) + world.count(Colour{64, 32, 64});
    EXPECT_GT(lit, 20);
}

TEST_F(LabelDrawing, LabelsNeedBothOptionsAndAPlaceInsideTheWindow)
{
    struct Case {
        const char* what;
        std::uint32_t options;
        double x, z;
        bool drawn;
    };
    // At depth 100 a point lands at (51 - x, 41 + z). The edge cases thus fall on column 0 and row
    // 0, where no label is drawn, and "just inside" falls on (1, 1), where one is.
    for (const Case& c : {Case{"inside", option::radii | option::labels, 40, -30, true},
                          Case{"labels off", option::radii, 40, -30, false},
                          Case{"radii off", option::labels, 40, -30, false},
                          Case{"on the left edge", option::radii | option::labels, 51, -30, false},
                          Case{"on the top edge", option::radii | option::labels, 40, -41, false},
                          Case{"just inside", option::radii | option::labels, 50, -40, true}}) {
        RenderWorld world;
        world.options.optionFlags = option::blackBackground | c.options;
        world.point(c.x, 0, c.z, 0, "[TEXT/Top]");
        world.draw();
        // The point has radius 0 and the label names no colour, so white pixels can come only from
        // the text.
        EXPECT_EQ(world.count(gdi::white) > 0, c.drawn) << c.what;
    }
}

TEST_F(LabelDrawing, LabelsAreDrawnBehindThePenetrationDepthButDiscsAreNot)
{
    RenderWorld world = discWorld(option::labels);
    world.view.penetrationDepth = 500;
    // The disc would be white and the label is green, so the two counts tell them apart although
    // both belong to the same point.
    world.point(40, 0, -30, 40, "[TEXT/0/255/0/Top]");
    world.draw();
    EXPECT_GT(world.count(Colour{0, 255, 0}), 20);
    EXPECT_EQ(world.count(gdi::white), 0);
}

TEST_F(LabelDrawing, LabelSizeFollowsDepthAndTextSizeFactor)
{
    // Each call draws in a new world, so the counts differ by the factor alone; the amount of ink
    // stands in for the letter's size.
    auto inkAt = [](double textSizeFactor) {
        RenderWorld world = discWorld(option::labels);
        world.view.textSizeFactor = textSizeFactor;
        world.point(40, 0, -30, 0, "[TEXT/M]");
        world.draw();
        return world.count(gdi::white);
    };
    // Depth 100, extent 40: size 34 - 10 / factor, i.e. 33 at factor 10, 14 at factor 0.5
    // and the smallest, 2, at factor 0.1.
    const int large = inkAt(10);
    const int small = inkAt(0.5);
    EXPECT_GT(large, small * 2);
    EXPECT_GT(small, inkAt(0.1));
}

} // namespace
} // namespace kuvix
