/*
 * Checks which points and lines a frame holds, how they are marked, and the pixel geometry of the
 * box and the outline that follow. FramedPoints is computed once from the scene and a frame in
 * pixels. The marking functions read it, while isMarkedLine and markedBox look at the marks left
 * in the scene. Marks stay until clearMarks, so a test that marks twice has to clear them in
 * between.
 */
#include "editor/windowless/framed_selection.h"
#include "tests/editor/selection_fixture.h"

#include <gtest/gtest.h>

namespace kuvix::editor {
namespace {

using testing::Numbers;

// The frame from pixel (100, 100) to (200, 200) is model x 0 .. 10, y 0 .. -10.
Scene framedScene()
{
    // One model unit is 10 pixels, with (0, 0) at pixel (100, 100). The fourth point at x 10.01 is
    // thus at pixel 200.1, just past the edge at 200 that the third one lies on.
    return testing::sceneOf({{0, 0, 0, "on the top-left corner"},
                             {5, -5, 0, "inside"},
                             {10, -10, 0, "on the bottom-right corner"},
                             {10.01, 0, 0, "just outside"},
                             {3, -3, 0, "inside, on no framed line"}},
                            {{1, 2, 3}, {2, 4}, {}, {3}, {5, 4}});
}

const Frame frame{100, 100, 200, 200};

TEST(FramedSelection, EdgesCountAndAnEntryWithoutPointsIsFramed)
{
    const Scene scene = framedScene();
    const FramedPoints framed(scene, frame, testing::pixelOf);
    const bool points[] = {true, true, true, false, true};
    for (std::int32_t i = 1; i <= 5; ++i)
        EXPECT_EQ(framed[i], points[i - 1]) << scene.pointLabel(i);
    struct Case {
        std::int32_t entry;
        bool framed;
        const char* what;
    };
    const Case lines[] = {{1, true, "through both corners"},
                          {2, false, "one point outside"},
                          {3, true, "no points"},
                          {4, true, "one point on an edge"},
                          {5, false, "one point outside, one inside"}};
    for (const Case& c : lines)
        EXPECT_EQ(framed.holdsLine(scene, c.entry), c.framed) << c.what;
}

TEST(FramedSelection, MarkingLinesLeavesFramedPointsOfOtherLinesAlone)
{
    Scene scene = framedScene();
    const FramedPoints framed(scene, frame, testing::pixelOf);
    markFramedLines(scene, framed);
    // Point 5 is framed but belongs to 5-4, which reaches outside, so marking by lines leaves it
    // out. Marking by points takes it in.
    EXPECT_EQ(testing::marked(scene), (Numbers{1, 2, 3}));
    EXPECT_TRUE(isMarkedLine(scene, 1));
    EXPECT_FALSE(isMarkedLine(scene, 2));
    EXPECT_TRUE(isMarkedLine(scene, 3));
    clearMarks(scene);
    markFramedPoints(scene, framed);
    EXPECT_EQ(testing::marked(scene), (Numbers{1, 2, 3, 5}));
    clearMarks(scene);
    EXPECT_EQ(testing::marked(scene), Numbers{});
}

TEST(FramedSelection, TheDepthPickMovesTheMarkedPointsBoxWithinTheSheet)
{
    Scene scene = framedScene();
    testing::mark(scene, {2, 5});
    // Points 2 and 5 lie at pixels (150, 150) and (130, 130).
    EXPECT_EQ(markedBox(scene, testing::pixelOf, 640, 480), (Frame{127, 127, 153, 153}));
    // The box reaches 3 pixels past the outermost marked points: 130 - 3 = 127 and 150 + 3 = 153.
    // On a sheet of 140 by 140 the right and lower edges stop at 140.
    EXPECT_EQ(markedBox(scene, testing::pixelOf, 140, 140), (Frame{127, 127, 140, 140})) << "limited to the sheet";
    clearMarks(scene);
    EXPECT_EQ(markedBox(scene, testing::pixelOf, 640, 480), (Frame{0, 0, 640, 480})) << "nothing marked";
}

TEST(FramedSelection, AnOutlineOfTheFramesSizeFollowsTheMouse)
{
    const Frame odd{100.4, 50, 111.6, 60.5}; // 11.2 wide, 10.5 high: 11 and 11 pixels
    // Eleven pixels are the one under the mouse and five to each side, so 300 gives 295 to 305.
    EXPECT_EQ(outlineAround(odd, 300, 200), (PixelRect{295, 195, 305, 205}));
    // The offset is measured from the centre (106, 55.25) rounded to (106, 55).
    EXPECT_EQ(offsetFromCentre(odd, 106, 55), (PixelOffset{0, 0}));
    EXPECT_EQ(offsetFromCentre(odd, 300, 20), (PixelOffset{194, -35}));
}

} // namespace
} // namespace kuvix::editor
