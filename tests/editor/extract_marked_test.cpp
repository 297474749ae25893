#include "editor/windowless/extract_marked.h"
#include "tests/editor/selection_fixture.h"

#include <gtest/gtest.h>

namespace kuvix::editor {
namespace {

using testing::Numbers;

TEST(ExtractMarked, MovesTheObjectBehindTheRestAndEveryReferenceFollows)
{
    // Points a and c are marked; entry 1 (a-c) and the entry without points are made only
    // of marked points, entry 2 (c-d) shares c with the rest of the scene.
    Scene scene = testing::sceneOf({{1, 0, 0, "a"}, {2, 0, 0, "b"}, {3, 0, 0, "c"}, {4, 0, 0, "d"}, {5, 0, 0, "e"}},
                                   {{1, 3}, {3, 4}, {}, {2, 5}});
    scene.points[1].radius = 0.5;
    scene.lineLabels.set(1, "X/a");
    testing::mark(scene, {1, 3});
    const ObjectCounters object = extractMarked(scene);
    EXPECT_EQ(object.base, 3);
    EXPECT_EQ(object.objPoints, 2);
    EXPECT_EQ(object.lineBase, 2);
    EXPECT_EQ(object.objLines, 2);

    // Each point keeps its fields and label under its new number.
    const auto numberOf = [&](std::string_view label) {
        for (std::int32_t i = 1; i <= scene.pointCount; ++i)
            if (scene.pointLabel(i) == label)
                return i;
        return 0;
    };
    const std::int32_t a = numberOf("a"), b = numberOf("b"), c = numberOf("c"), d = numberOf("d"), e = numberOf("e");
    EXPECT_GT(a, 3);
    EXPECT_GT(c, 3);
    EXPECT_EQ(scene.points[std::size_t(a)].x, 1);
    EXPECT_EQ(scene.points[std::size_t(a)].radius, 0.5);
    EXPECT_EQ(scene.pointMark(a), markedPoint);
    EXPECT_EQ(scene.points[std::size_t(c)].x, 3);
    EXPECT_EQ(scene.points[std::size_t(d)].x, 4);
    EXPECT_EQ(scene.pointMark(d), 0);

    // The object's entries are the last two; the shared point is still referred to by the
    // entry that stays in front.
    std::vector<Numbers> entries;
    for (std::int32_t k = 1; k <= 4; ++k)
        entries.push_back(testing::pointsOf(scene, k));
    EXPECT_EQ(entries[0], (Numbers{b, e}));
    EXPECT_EQ(entries[1], (Numbers{c, d}));
    EXPECT_EQ(entries[2], Numbers{});
    EXPECT_EQ(entries[3], (Numbers{a, c}));
    EXPECT_EQ(scene.lineLabel(4), "X/a");
}

TEST(ExtractMarked, NothingMarkedTakesNothing)
{
    Scene scene = testing::sceneOf({{1, 0, 0, "a"}, {2, 0, 0, "b"}}, {{1, 2}});
    const ObjectCounters object = extractMarked(scene);
    EXPECT_EQ(object.objPoints, 0);
    EXPECT_EQ(object.objLines, 0);
    EXPECT_EQ(object.base, 2);
    EXPECT_EQ(object.lineBase, 1);
    EXPECT_EQ(testing::pointsOf(scene, 1), (Numbers{1, 2}));
}

} // namespace
} // namespace kuvix::editor
