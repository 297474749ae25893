#include "editor/framed_selection.h"
#include "tests/editor/selection_fixture.h"

#include <gtest/gtest.h>

namespace kuvix::editor {
namespace {

using testing::Numbers;

// The frame from pixel (100, 100) to (200, 200) is model x 0 .. 10, y 0 .. -10.
Scene framedScene()
{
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

} // namespace
} // namespace kuvix::editor
