/*
 * Checks four operations on framed lines and points against plain references that change the scene
 * one entry or point at a time. Each random scene is copied twice: the reference edits one copy,
 * the tested operation the other, and the resulting tables must be equal. Deleting shifts the
 * numbers behind the gap, so the references either stay at the same number after a deletion or
 * walk down from the end. Untying points can also stop for want of line slots, and two file-level
 * variables carry that answer out of the table of operations.
 */
#include "editor/windowless/framed_line_edits.h"

#include "tests/support/random_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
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
    // After a deletion k stays, because the next entry has moved to that number. Points are only
    // marked in this pass: the frame knows them by number, so deleting one here would make
    // holdsLine ask about the wrong points.
    for (std::int32_t k = 1; k <= scene.lineCount;) {
        if (!framed.holdsLine(scene, k)) {
            ++k;
            continue;
        }
        const std::int32_t* points = scene.pointList(k);
        for (std::int32_t j = 1; j <= scene.lines[std::size_t(k)].count; ++j)
            if (points[j] >= 1 && points[j] <= scene.pointCount)
                scene.pointMark(points[j]) = markedPoint;
        deleteLine(scene, k);
        deleted = true;
    }
    if (!deleted)
        return;
    // Built from the entries that are left, so a point shared with a surviving line counts as
    // used. The extra element lets point numbers, which start at 1, index directly.
    std::vector<bool> unused(std::size_t(scene.pointCount) + 1, true);
    for (std::int32_t k = 1; k <= scene.lineCount; ++k)
        for (std::int32_t j = 1; j <= scene.lines[std::size_t(k)].count; ++j) {
            const std::int32_t point = std::as_const(scene).pointOf(k, j);
            if (point >= 1 && point <= scene.pointCount)
                unused[std::size_t(point)] = false;
        }
    // Downwards, so that a deletion shifts only numbers already visited and the table still fits
    // the rest.
    for (std::int32_t i = scene.pointCount; i >= 1; --i) {
        if (scene.pointMark(i) != markedPoint)
            continue;
        if (unused[std::size_t(i)])
            deletePoint(scene, i);
        else
            scene.pointMark(i) = 0;
    }
}

void eraseFramedPointsOneByOne(Scene& scene, const FramedPoints& framed)
{
    // With 3 and 5 framed, deleting 5 first leaves 3 in place; deleting 3 first would move the old
    // 5 to 4, where the frame no longer finds it.
    for (std::int32_t i = scene.pointCount; i >= 1; --i)
        if (framed[i])
            deletePoint(scene, i);
}

// Removes entries only: their points stay even if no line uses them any more.
void untieFramedLinesOneByOne(Scene& scene, const FramedPoints& framed)
{
    for (std::int32_t k = 1; k <= scene.lineCount;) {
        if (framed.holdsLine(scene, k))
            deleteLine(scene, k);
        else
            ++k;
    }
}

using Numbers = std::vector<std::int32_t>;

// Cuts the entry's list at each occurrence of the point, which ends one piece and starts the next.
// The list 1,2,3,2,4 cut at 2 gives 1,2 and 2,3,2 and 2,4. A cut at either end of the list leaves
// a piece of one point, which is dropped.
std::vector<Numbers> piecesOf(const Scene& scene, std::int32_t k, std::int32_t point)
{
    std::vector<Numbers> pieces;
    Numbers current;
    for (std::int32_t j = 1; j <= scene.lines[std::size_t(k)].count; ++j) {
        const std::int32_t number = scene.pointOf(k, j);
        current.push_back(number);
        if (number == point) {
            pieces.push_back(std::move(current));
            current = Numbers{point};
        }
    }
    pieces.push_back(std::move(current));
    std::erase_if(pieces, [](const Numbers& piece) { return piece.size() < 2; });
    return pieces;
}

bool contains(const Scene& scene, std::int32_t k, std::int32_t point)
{
    for (std::int32_t j = 1; j <= scene.lines[std::size_t(k)].count; ++j)
        if (scene.pointOf(k, j) == point)
            return true;
    return false;
}

UntieResult untieFramedPointsOneByOne(Scene& scene, const FramedPoints& framed)
{
    // Entries are numbered from 1, so one of the slots cannot hold a line.
    const std::int64_t usable = std::min<std::int64_t>(scene.lineCapacity, std::int64_t(scene.lineSlots()) - 1);
    for (std::int32_t i = 1; i <= scene.pointCount; ++i) {
        if (!framed[i])
            continue;
        Numbers through;
        for (std::int32_t k = 1; k <= scene.lineCount; ++k)
            if (contains(scene, k, i))
                through.push_back(k);
        std::int32_t removed = 0;
        for (const std::int32_t original : through) {
            // The numbers in through date from before the cuts. With entries 2 and 5 listed,
            // deleting 2 moves 5 to 4; the new pieces go to the end and shift nothing.
            const std::int32_t k = original - removed;
            const std::vector<Numbers> pieces = piecesOf(scene, k, i);
            // The pieces are added while the cut entry still exists, so both must fit: 9 lines and
            // 2 pieces exceed 10 slots, although 10 lines would remain. Cuts already made stay in
            // the scene on this return.
            if (std::int64_t(scene.lineCount) + std::int64_t(pieces.size()) > usable)
                return UntieResult::TooManyLines;
            for (const Numbers& piece : pieces) {
                ++scene.lineCount;
                clearEntry(scene, scene.lineCount);
                setLinePoints(scene, scene.lineCount, piece);
            }
            deleteLine(scene, k);
            ++removed;
        }
        // Takes the point off the ends of the pieces, so 2,3,2 shrinks to 3 and is deleted as too
        // short. The pass covers the whole scene, so entries that never held the point also go if
        // they have fewer than two points.
        for (std::int32_t k = 1; k <= scene.lineCount;) {
            const LineEntry& entry = scene.lines[std::size_t(k)];
            if (entry.count >= 1 && std::as_const(scene).pointOf(k, entry.count) == i)
                removePoint(scene, k, entry.count);
            if (entry.count >= 1 && std::as_const(scene).pointOf(k, 1) == i)
                removePoint(scene, k, 1);
            if (entry.count < 2)
                deleteLine(scene, k);
            else
                ++k;
        }
    }
    return UntieResult::Done;
}

// What the last untie of the points answered, fast and slow: both must stop at the same cut.
UntieResult untieResult = UntieResult::Done;
UntieResult untieReference = UntieResult::Done;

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
        {"untie points", [](Scene& scene, const FramedPoints& framed) { untieResult = untieFramedPoints(scene, framed); },
         [](Scene& scene, const FramedPoints& framed) { untieReference = untieFramedPointsOneByOne(scene, framed); }},
    };
    std::mt19937 random(5);
    int stopped = 0; // runs in which the untie of the points ran out of line slots
    for (int run = 0; run < 300; ++run) {
        const Scene original = randomScene(random, 1 + std::int32_t(random() % 50), std::int32_t(random() % 40));
        const double x = double(random() % 110) - 5, y = double(random() % 110) - 5;
        const Frame frame{x, y, x + double(random() % 120), y + double(random() % 120)};
        // Pixels equal model coordinates here, so the frame can be compared with the points
        // directly.
        const PixelOf pixel = [](double px, double py) { return SheetXY{px, py}; };
        for (const Operation& operation : operations) {
            Scene slow = original;
            operation.slow(slow, FramedPoints(slow, frame, pixel));
            Scene fast = original;
            operation.fast(fast, FramedPoints(fast, frame, pixel));
            const auto expected = tableState(slow);
            const auto got = tableState(fast);
            ASSERT_TRUE(got == expected) << operation.name << ", run " << run << ": " << firstDifference(got, expected);
            // Only the last operation sets these two; for the others this compares the answers of
            // the run before, already found equal.
            ASSERT_EQ(untieResult, untieReference) << operation.name << ", run " << run;
        }
        stopped += untieResult == UntieResult::TooManyLines ? 1 : 0;
    }
    // Without both outcomes among the runs, one of the two ways out of the untie would go
    // untested.
    EXPECT_GT(stopped, 0) << "the scenes reach the stop at the line capacity";
    EXPECT_LT(stopped, 300) << "and the end of the untie";
}

} // namespace
} // namespace kuvix::editor
