#include "core/render/draw_scene.h"
#include "core/model/scene.h"
#include "core/model/view_params.h"
#include "core/render/view_state.h"
#include "platform/gdi/raster_canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kuvix {
namespace {

class StartObject : public ::testing::Test {
protected:
    void SetUp() override { buildStartObject(scene, view, 640, 480); }

    const Point3& point(std::int32_t i) const { return scene.points[std::size_t(i)]; }
    std::string_view pointLabel(std::int32_t i) const { return scene.pointLabel(i); }
    std::vector<std::int32_t> line(std::int32_t k) const
    {
        std::vector<std::int32_t> numbers;
        for (std::int32_t j = 1; j <= scene.lines[std::size_t(k)].count; ++j)
            numbers.push_back(scene.pointOf(k, j));
        return numbers;
    }

    Scene scene;
    ViewParams view;
};

TEST_F(StartObject, FrameIsTwoDoubleRingsJoinedAtTheCorners)
{
    struct Corner {
        std::int32_t point;
        double x, y, z;
    };
    for (const Corner& c : {Corner{1, -65, -40, 17}, Corner{3, 65, 40, 17}, Corner{5, -60, -35, 17},
                            Corner{7, 60, 35, 17}, Corner{9, -65, -40, -17}, Corner{16, 60, -35, -17}}) {
        EXPECT_EQ(point(c.point).x, c.x) << "point " << c.point;
        EXPECT_EQ(point(c.point).y, c.y) << "point " << c.point;
        EXPECT_EQ(point(c.point).z, c.z) << "point " << c.point;
    }
    EXPECT_EQ(line(1), (std::vector<std::int32_t>{1, 2, 3, 4, 1}));
    EXPECT_EQ(line(4), (std::vector<std::int32_t>{13, 14, 15, 16, 13}));
    // Lines 5 to 12 each join a front corner to the back corner with the same x and y.
    for (std::int32_t k = 5; k <= 12; ++k) {
        const std::vector<std::int32_t> joint = line(k);
        ASSERT_EQ(joint.size(), 2u) << "line " << k;
        EXPECT_EQ(point(joint[0]).x, point(joint[1]).x) << "line " << k;
        EXPECT_EQ(point(joint[0]).y, point(joint[1]).y) << "line " << k;
        EXPECT_EQ(point(joint[0]).z, -point(joint[1]).z) << "line " << k;
    }
    for (std::int32_t k = 1; k <= 12; ++k)
        EXPECT_EQ(scene.lineLabel(std::size_t(k)), "Rahmen");
}

TEST_F(StartObject, GlyphsAreClosedOutlinesInsideTheFrame)
{
    // The six lines of "3" run head to tail and return to their start.
    for (std::int32_t k = 13; k < 18; ++k)
        EXPECT_EQ(line(k).back(), line(k + 1).front()) << "line " << k;
    EXPECT_EQ(line(18).back(), line(13).front());
    EXPECT_EQ(line(19), (std::vector<std::int32_t>{40, 41, 42, 43, 40}));
    EXPECT_EQ(line(20), (std::vector<std::int32_t>{44, 45, 46, 47, 48}));
    EXPECT_EQ(line(21), (std::vector<std::int32_t>{48, 49, 44}));
    EXPECT_EQ(line(22), (std::vector<std::int32_t>{50, 51, 52, 53, 50}));
    const char* labels[] = {"3", "3", "3", "3", "3", "3", "-", "D", "D", "D"};
    for (std::int32_t k = 13; k <= 22; ++k)
        EXPECT_EQ(scene.lineLabel(std::size_t(k)), labels[k - 13]) << "line " << k;

    double sumX = 0, sumY = 0;
    for (std::int32_t i = 17; i <= 53; ++i) {
        EXPECT_EQ(point(i).z, 7) << "point " << i;
        EXPECT_LT(std::fabs(point(i).x), 60) << "point " << i;
        EXPECT_LT(std::fabs(point(i).y), 35) << "point " << i;
        EXPECT_EQ(point(i).radius, 0);
        EXPECT_EQ(pointLabel(i), "");
        sumX += point(i).x;
        sumY += point(i).y;
    }
    // Sums over the 37 glyph points as listed, to pin every coordinate.
    EXPECT_EQ(sumX, -404);
    EXPECT_EQ(sumY, 0);
}

TEST_F(StartObject, ViewIsFittedToTheGivenBuffer)
{
    // x spans 130, y spans 80: 640 / 130 / 2 is the tighter fit.
    EXPECT_DOUBLE_EQ(view.distance, 1000 / (640.0 / 130 * 0.5));
    EXPECT_EQ(view.shadeFactor, 300);
    EXPECT_EQ(view.focalLength, 100);
}

// The view window's first frame with the mouse at (320, 120) of 640 x 480: gamma = pi and
// alpha = 3/2 pi turn the frame to face the viewer, upright and not mirrored.
TEST_F(StartObject, FirstFrameShowsTheFrameFaceOn)
{
    Settings settings;
    enterViewState(settings, scene, view);
    anglesFromMouse(view, 320, 120, 640, 480);
    gdi::RasterCanvas canvas(640, 480);
    drawScene(canvas, scene, view, renderSettingsFor(settings, scene));

    const gdi::Colour yellow{255, 255, 0};
    EXPECT_EQ(canvas.colourAt(5, 5), gdi::black);
    // The front ring's corners (-65, -40) and (65, 40) land at (153, 340) and (486, 134):
    // scene y up, scene x to the right.
    EXPECT_EQ(canvas.colourAt(160, 340), yellow);
    EXPECT_EQ(canvas.colourAt(153, 300), yellow);
    EXPECT_EQ(canvas.colourAt(480, 134), yellow);
    // The upright stroke of the D (x = 15) stands right of the centre, the 3 to the left.
    EXPECT_EQ(canvas.colourAt(357, 200), yellow);
    EXPECT_EQ(canvas.colourAt(357, 280), yellow);
    EXPECT_EQ(canvas.colourAt(283, 200), gdi::black);
    EXPECT_EQ(canvas.colourAt(195, 200), yellow); // the 3's upper left end, (-50, 10 .. 20)
}

} // namespace
} // namespace kuvix
