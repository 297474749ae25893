#include "editor/framed_line_edits.h"

#include "tests/support/random_scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace kuvix::editor {
namespace {

using kuvix::testing::firstDifference;
using kuvix::testing::randomScene;
using kuvix::testing::tableState;

// The framed deletions as the editor ran them before, entry by entry and point by point:
// the slow references of the one-pass operations.
void deleteFramedLinesOneByOne(Scene& scene, const FramedPoints& framed)
{
    bool deleted = false;
    for (std::int32_t k = 1; k <= scene.lineCount;) {
        if (!framed.holdsLine(scene, k)) {
            ++k;
            continue;
        }
        const std::int32_t* points = scene.pointList(k);
        for (std::int32_t j = 1; j <= scene.lines[std::size_t(k)].count; ++j)
            if (points[j] >= 1 && points[j] <= scene.pointCount)
                scene.points[std::size_t(points[j])].mark = markedPoint;
        deleteLine(scene, k);
        deleted = true;
    }
    if (!deleted)
        return;
    std::vector<bool> unused(std::size_t(scene.pointCount) + 1, true);
    for (std::int32_t k = 1; k <= scene.lineCount; ++k)
        for (std::int32_t j = 1; j <= scene.lines[std::size_t(k)].count; ++j) {
            const std::int32_t point = std::as_const(scene).pointOf(k, j);
            if (point >= 1 && point <= scene.pointCount)
                unused[std::size_t(point)] = false;
        }
    for (std::int32_t i = scene.pointCount; i >= 1; --i) {
        if (scene.points[std::size_t(i)].mark != markedPoint)
            continue;
        if (unused[std::size_t(i)])
            deletePoint(scene, i);
        else
            scene.points[std::size_t(i)].mark = 0;
    }
}

void eraseFramedPointsOneByOne(Scene& scene, const FramedPoints& framed)
{
    for (std::int32_t i = scene.pointCount; i >= 1; --i)
        if (framed[i])
            deletePoint(scene, i);
}

void untieFramedLinesOneByOne(Scene& scene, const FramedPoints& framed)
{
    for (std::int32_t k = 1; k <= scene.lineCount;) {
        if (framed.holdsLine(scene, k))
            deleteLine(scene, k);
        else
            ++k;
    }
}

struct Operation {
    const char* name;
    std::function<void(Scene&, const FramedPoints&)> fast;
    std::function<void(Scene&, const FramedPoints&)> slow;
};

// On random scenes and frames (none, some or all points framed), each operation leaves the
// tables exactly as its entry-by-entry reference does.
TEST(FramedDeletion, OnePassEqualsTheItemByItemOrder)
{
    const Operation operations[] = {
        {"delete lines", deleteFramedLines, deleteFramedLinesOneByOne},
        {"erase points", eraseFramedPoints, eraseFramedPointsOneByOne},
        {"untie lines", untieFramedLines, untieFramedLinesOneByOne},
    };
    std::mt19937 random(5);
    for (int run = 0; run < 300; ++run) {
        const Scene original = randomScene(random, 1 + std::int32_t(random() % 50), std::int32_t(random() % 40));
        const double x = double(random() % 110) - 5, y = double(random() % 110) - 5;
        const Frame frame{x, y, x + double(random() % 120), y + double(random() % 120)};
        const PixelOf pixel = [](double px, double py) { return SheetXY{px, py}; };
        for (const Operation& operation : operations) {
            Scene slow = original;
            operation.slow(slow, FramedPoints(slow, frame, pixel));
            Scene fast = original;
            operation.fast(fast, FramedPoints(fast, frame, pixel));
            const auto expected = tableState(slow);
            const auto got = tableState(fast);
            ASSERT_TRUE(got == expected) << operation.name << ", run " << run << ": " << firstDifference(got, expected);
        }
    }
}

} // namespace
} // namespace kuvix::editor
