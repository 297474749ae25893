#include "core/scene.h"
#include "core/view_params.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kuvix {
namespace {

// Angles 0, distance 350, focal length 100, object size 10, a 640 x 480 buffer.
ViewParams straightView(double shiftY = 0)
{
    ViewParams view;
    view.shiftY = shiftY;
    setViewRotation(view, 0);
    beginFrame(view, 640, 480);
    return view;
}

struct ProjectionCase {
    const char* what;
    double x, y, z;
    double shiftY;
    int screenX, screenY;
    double depth;
};

class ProjectionTest : public ::testing::TestWithParam<ProjectionCase> {};

TEST_P(ProjectionTest, PlacesThePoint)
{
    const ProjectionCase& c = GetParam();
    ViewParams view = straightView(c.shiftY);
    Point3 point;
    point.x = c.x;
    point.y = c.y;
    point.z = c.z;
    const Projected projected = projectPoint(view, point);
    EXPECT_EQ(projected.screenX, c.screenX) << c.what;
    EXPECT_EQ(projected.screenY, c.screenY) << c.what;
    EXPECT_DOUBLE_EQ(projected.depth, c.depth) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectionTest,
    ::testing::Values(
        // 320.2857... and 240.2857... truncated
        ProjectionCase{"origin", 0, 0, 0, 0, 320, 240, 350},
        // a positive rotated x moves left, a positive rotated z moves down
        ProjectionCase{"x 10", 10, 0, 0, 0, 291, 240, 350},
        ProjectionCase{"z 10", 0, 0, 10, 0, 320, 268, 350},
        ProjectionCase{"default up-down shift", 0, 0, 0, -1, 320, 237, 350},
        // in the eye plane the depth becomes -1: 320.2857 - 5 * 1000 / -1 = 5320.2857
        ProjectionCase{"eye plane", 5, -350, 0, 0, 5320, 240, -1},
        // centreX - 320 * 1000 / 350 = -594.0 ... truncated toward zero, not down
        ProjectionCase{"left of the window", 320.2, 0, 0, 0, -594, 240, 350},
        // far outside: saturated to 16 bits
        ProjectionCase{"beyond 16 bits", -1e6, 0, 0, 0, 32767, 240, 350},
        ProjectionCase{"beyond 16 bits left", 1e6, 0, 0, 0, -32768, 240, 350}));

TEST(Projection, TruncatesTowardZero)
{
    // Shifts chosen so that the exact screen positions are -0.7 and 319.9.
    ViewParams view;
    view.shiftY = 0;
    view.objectSize = 1;
    view.focalLength = 1;
    view.distance = 1;
    setViewRotation(view, 0);
    beginFrame(view, 640, 480); // centre (321, 241), scale 1
    Point3 point;
    point.x = 321.7;            // 321 - 321.7 = -0.7
    point.z = 78.9;             // 241 + 78.9 = 319.9
    const Projected projected = projectPoint(view, point);
    EXPECT_EQ(projected.screenX, 0);
    EXPECT_EQ(projected.screenY, 319);
}

TEST(Projection, RotationOrderIsXThenYThenZ)
{
    // A quarter turn about x takes +y to +z; then about the new y takes +z to -x; then
    // about the new z takes -x to -y. Each step changes the outcome if the order changes.
    ViewParams view;
    view.alphaDeg = 90;
    view.betaDeg = 90;
    view.gammaDeg = 90;
    setRotationDeg(view);
    const RotatedPoint r = rotatePoint(view, 0, 1, 0, 640, 480);
    EXPECT_NEAR(r.x, 0, 1e-12);
    EXPECT_NEAR(r.y, -1, 1e-12);
    EXPECT_NEAR(r.z, 0, 1e-12);

    const RotatedPoint s = rotatePoint(view, 1, 0, 0, 640, 480);
    EXPECT_NEAR(s.x, 0, 1e-12);
    EXPECT_NEAR(s.y, 0, 1e-12);
    EXPECT_NEAR(s.z, 1, 1e-12);
}

TEST(Projection, ViewRotationOffsetLeavesGammaAlone)
{
    ViewParams view;
    view.gamma = 1.25;
    setViewRotation(view, stereoEyeAngle);
    EXPECT_EQ(view.gamma, 1.25);
    EXPECT_DOUBLE_EQ(view.rotation.cg, std::cos(1.25 + 0.00872664626));
    EXPECT_DOUBLE_EQ(view.rotation.sg, std::sin(1.25 + 0.00872664626));
}

TEST(Projection, RotatePointHasItsOwnConstantTerm)
{
    ViewParams view;
    view.shiftY = 0;
    setRotationDeg(view);
    // u = v = focalLength / distance = 0.2857..., px = 320 + 2.857 = 322, py = 240 - 2.857 = 237
    const RotatedPoint r = rotatePoint(view, 0, 0, 0, 640, 480);
    EXPECT_DOUBLE_EQ(r.u, 100.0 / 350);
    EXPECT_DOUBLE_EQ(r.v, 100.0 / 350);
    EXPECT_EQ(r.px, 322);
    EXPECT_EQ(r.py, 237);
    // In the eye plane the result stays finite.
    const RotatedPoint e = rotatePoint(view, 1, -350, 1, 640, 480);
    EXPECT_TRUE(std::isfinite(e.u) && std::isfinite(e.v));
}

struct XYZ {
    double x = 0, y = 0, z = 0;
};

Scene sceneOf(std::initializer_list<XYZ> points)
{
    Scene scene;
    scene.pointCount = std::int32_t(points.size());
    scene.lineCount = 0;
    allocate(scene);
    std::size_t i = 1;
    for (const XYZ& p : points) {
        scene.points[i].x = p.x;
        scene.points[i].y = p.y;
        scene.points[i++].z = p.z;
    }
    return scene;
}

TEST(FitView, ChoosesTheDistanceThatFillsTheBuffer)
{
    // x from -65 to 65 and y from -40 to 40: kx = 640 / 130 / 2, ky = 480 / 80 / 2 = 3.
    Scene scene = sceneOf({{.x = -65, .y = -40, .z = 100}, {.x = 65, .y = 40, .z = -100}});
    ViewParams view;
    view.focalLength = 5;
    view.shadeFactor = 8;
    fitView(view, scene, 640, 480);
    EXPECT_EQ(view.focalLength, 100);
    EXPECT_EQ(view.shadeFactor, 300);
    EXPECT_DOUBLE_EQ(view.distance, 1000 / (640.0 / 130 * 0.5));
}

TEST(FitView, RangesIncludeTheOriginAndAreAtLeastOne)
{
    // Points at x = y = 0 only: both ranges count as 1, so k = min(320, 240).
    Scene flat = sceneOf({{.z = 5}, {.z = -5}});
    ViewParams view;
    fitView(view, flat, 640, 480);
    EXPECT_DOUBLE_EQ(view.distance, 1000 / 240.0);

    // All points at x, y >= 10: the range still starts at 0.
    Scene offset = sceneOf({{.x = 10, .y = 10}, {.x = 20, .y = 20}});
    fitView(view, offset, 400, 400);
    EXPECT_DOUBLE_EQ(view.distance, 1000 / (400 / 20.0 * 0.5));
}

TEST(SceneExtent, IsTheLargestAbsoluteCoordinate)
{
    EXPECT_EQ(sceneExtent(sceneOf({{.x = 3, .y = -7, .z = 5}, {.x = -2, .y = 1, .z = 6.5}})), 7);
    EXPECT_EQ(sceneExtent(sceneOf({XYZ{}})), 0.001);
}

} // namespace
} // namespace kuvix
