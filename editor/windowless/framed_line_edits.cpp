#include "editor/windowless/framed_line_edits.h"

#include "core/model/line_store.h"
#include "core/model/scene_deletion.h"
#include "core/model/table_slots.h"

#include <algorithm>
#include <cassert>
#include <span>
#include <utility>
#include <vector>

namespace kuvix::editor {

namespace {

using Numbers = std::vector<std::int32_t>;

std::int64_t usableLines(const Scene& scene)
{
    return std::min<std::int64_t>(scene.lineCapacity, std::int64_t(scene.lineSlots()) - 1);
}

} // namespace

void untieFramedLines(Scene& scene, const FramedPoints& framed)
{
    deleteLinesWhere(scene, [&](std::int32_t k) { return framed.holdsLine(scene, k); });
}

namespace {

// The points no entry 1 .. lineCount refers to.
std::vector<bool> unusedPoints(const Scene& scene)
{
    std::vector<bool> unused(std::size_t(scene.pointCount) + 1, true);
    for (std::int32_t k = 1; k <= scene.lineCount; ++k) {
        const std::int32_t* points = scene.pointList(k);
        for (std::int32_t j = 1; j <= scene.lines[std::size_t(k)].count; ++j)
            if (points[j] >= 1 && points[j] <= scene.pointCount)
                unused[std::size_t(points[j])] = false;
    }
    return unused;
}

} // namespace

// Whether an entry is framed depends on where its points lie, which neither removing entries
// nor deleting points changes, so the frame is judged once for all entries. A point of two
// framed entries goes with them unless an entry that stays uses it; then the marked points
// no remaining entry uses are deleted in one pass, which renumbers the points and removes
// the lines left with fewer than 2 points as deleting them one by one would.
void deleteFramedLines(Scene& scene, const FramedPoints& framed)
{
    const std::int32_t deleted = deleteLinesWhere(scene, [&](std::int32_t k) {
        if (!framed.holdsLine(scene, k))
            return false;
        const std::int32_t* points = scene.pointList(k);
        for (std::int32_t j = 1; j <= scene.lines[std::size_t(k)].count; ++j)
            if (points[j] >= 1 && points[j] <= scene.pointCount)
                scene.pointMark(points[j]) = markedPoint;
        return true;
    });
    if (deleted == 0)
        return;
    std::vector<bool> doomed = unusedPoints(scene);
    doomed[0] = false;
    for (std::int32_t i = 1; i <= scene.pointCount; ++i) {
        if (scene.pointMark(i) != markedPoint)
            doomed[std::size_t(i)] = false;
        else if (!doomed[std::size_t(i)])
            scene.pointMark(i) = 0;
    }
    deletePoints(scene, doomed);
}

// Framed points are judged by where they lie, which erasing others does not change.
void eraseFramedPoints(Scene& scene, const FramedPoints& framed)
{
    std::vector<bool> doomed(std::size_t(scene.pointCount) + 1, false);
    for (std::int32_t i = 1; i <= scene.pointCount; ++i)
        doomed[std::size_t(i)] = framed[i];
    deletePoints(scene, doomed);
}

namespace {

// One entry while the framed points are untied: an entry of the scene not cut yet, or a
// piece cut from one. Pieces keep the numbers they were cut with (their room) and, once
// their point's turn is over, hold fewer at the front (`from`) and the back.
struct UntieEntry {
    std::int32_t original = 0; // the entry's number in the scene, 0 for a piece
    Numbers numbers;           // a piece's numbers as cut
    std::int32_t from = 0;     // a piece's positions from..from + count - 1 are its points
    std::int32_t count = 0;
    bool alive = true;
};

} // namespace

// The framed points are taken in turn, as one by one: every entry through the point is cut
// into pieces that go behind all entries, then the point leaves the ends of the pieces. An
// entry moves only when it is cut, so the order of the entries is that of their making:
// the entries not cut, then the pieces as they were cut. The turns are played on that list
// (each point knows the entries through it, in that order), and the tables are written once
// at the end, as the cuts one by one would have left them.
UntieResult untieFramedPoints(Scene& scene, const FramedPoints& framed)
{
    const std::int32_t lines = scene.lineCount;
    std::vector<UntieEntry> entries(std::size_t(lines) + 1);
    // through[p]: the entries through framed point p, in the order of the list.
    std::vector<Numbers> through(std::size_t(scene.pointCount) + 1);
    auto note = [&](std::int32_t point, std::int32_t entry, std::int32_t after) {
        if (point > after && point <= scene.pointCount && framed[point]) {
            Numbers& list = through[std::size_t(point)];
            if (list.empty() || list.back() != entry)
                list.push_back(entry);
        }
    };
    for (std::int32_t k = 1; k <= lines; ++k) {
        entries[std::size_t(k)].original = k;
        entries[std::size_t(k)].count = scene.lines[std::size_t(k)].count;
        const std::int32_t* points = scene.pointList(k);
        for (std::int32_t j = 1; j <= scene.lines[std::size_t(k)].count; ++j)
            note(points[j], k, 0);
    }
    auto pointsOf = [&](const UntieEntry& entry) -> const std::int32_t* {
        return entry.original != 0 ? scene.pointList(entry.original) + 1 : entry.numbers.data() + entry.from;
    };

    const std::int64_t usable = usableLines(scene);
    std::int64_t lineCount = lines;
    std::int64_t mostLines = lines;
    bool shortOnesGone = false;
    UntieResult result = UntieResult::Done;
    Numbers cut;
    for (std::int32_t i = 1; i <= scene.pointCount && result == UntieResult::Done; ++i) {
        if (!framed[i])
            continue;
        const std::size_t firstPiece = entries.size();
        for (const std::int32_t e : through[std::size_t(i)]) {
            if (!entries[std::size_t(e)].alive)
                continue;
            // The pieces: an occurrence of i ends one and begins the next; pieces of fewer
            // than 2 points are left out.
            std::vector<Numbers> pieces;
            cut.clear();
            const std::int32_t* points = pointsOf(entries[std::size_t(e)]);
            for (std::int32_t j = 0; j < entries[std::size_t(e)].count; ++j) {
                cut.push_back(points[j]);
                if (points[j] == i) {
                    if (cut.size() >= 2)
                        pieces.push_back(cut);
                    cut.assign(1, i);
                }
            }
            if (cut.size() >= 2)
                pieces.push_back(cut);
            if (lineCount + std::int64_t(pieces.size()) > usable) {
                result = UntieResult::TooManyLines;
                break;
            }
            lineCount += std::int64_t(pieces.size());
            mostLines = std::max(mostLines, lineCount);
            for (Numbers& piece : pieces) {
                const std::int32_t number = std::int32_t(entries.size());
                for (const std::int32_t point : piece)
                    note(point, number, i);
                UntieEntry made;
                made.count = std::int32_t(piece.size());
                made.numbers = std::move(piece);
                entries.push_back(std::move(made));
            }
            entries[std::size_t(e)].alive = false;
            --lineCount;
        }
        if (result != UntieResult::Done)
            break;
        // The point leaves the ends of this turn's pieces (no other entry holds it); the
        // first turn also takes every entry of fewer than 2 points.
        for (std::size_t e = firstPiece; e < entries.size(); ++e) {
            UntieEntry& piece = entries[e];
            if (piece.count >= 1 && piece.numbers[std::size_t(piece.from + piece.count - 1)] == i)
                --piece.count;
            if (piece.count >= 1 && piece.numbers[std::size_t(piece.from)] == i) {
                ++piece.from;
                --piece.count;
            }
        }
        for (std::size_t e = shortOnesGone ? firstPiece : 1; e < entries.size(); ++e) {
            UntieEntry& entry = entries[e];
            if (entry.alive && entry.count < 2) {
                entry.alive = false;
                --lineCount;
            }
        }
        shortOnesGone = true;
    }

    // The tables as the cuts left them: the entries not cut move down, the pieces follow
    // (no plane flag, colour or label; the room they were cut with), the slots that were
    // used behind them are cleared.
    deleteLinesWhere(scene, [&](std::int32_t k) { return !entries[std::size_t(k)].alive; });
    std::int32_t slot = scene.lineCount;
    for (std::size_t e = std::size_t(lines) + 1; e < entries.size(); ++e) {
        const UntieEntry& piece = entries[e];
        if (!piece.alive)
            continue;
        ++slot;
        clearEntry(scene, slot);
        reserveLine(scene, slot, std::int32_t(piece.numbers.size()));
        setLinePoints(scene, slot,
                      std::span<const std::int32_t>(piece.numbers.data() + piece.from, std::size_t(piece.count)));
    }
    for (std::int64_t k = std::int64_t(slot) + 1; k <= mostLines; ++k)
        clearEntry(scene, std::int32_t(k));
    scene.lineCount = slot;
    assert(std::int64_t(slot) == lineCount);
    return result;
}

void applyPlaneTemplate(Scene& scene)
{
    const LineEntry kind = scene.lines[0];
    for (std::int32_t k = 1; k <= scene.lineCount; ++k) {
        LineEntry& entry = scene.lines[std::size_t(k)];
        if (entry.count < 3 || !isMarkedLine(scene, k))
            continue;
        entry.isPlane = kind.isPlane;
        entry.red = kind.red;
        entry.green = kind.green;
        entry.blue = kind.blue;
        const std::int32_t first = std::as_const(scene).pointOf(k, 1);
        if (std::as_const(scene).pointOf(k, entry.count) == first)
            continue;
        if (entry.count < scene.maxLinePoints)
            appendPoint(scene, k, first);
        else
            scene.pointOf(k, entry.count) = first;
    }
}

void copyObjectBy(Scene& scene, const ObjectCounters& object, double dx, double dy, double dz)
{
    const std::int32_t points = scene.pointCount;
    const std::int32_t lines = scene.lineCount;
    for (std::int32_t q = 1; q <= object.objPoints; ++q) {
        const Point3 source = slots::pointAt(scene, std::int64_t(object.base) + q);
        Point3& copy = slots::pointAt(scene, std::int64_t(points) + q);
        copy = Point3{};
        scene.pointMark(points + q) = 0;
        copy.x = source.x + dx;
        copy.y = source.y + dy;
        copy.z = source.z + dz;
        scene.pointLabels.clear(std::size_t(points) + q);
    }
    for (std::int32_t q = 1; q <= object.objLines; ++q) {
        const std::int32_t source = object.lineBase + q;
        const std::int64_t target = std::int64_t(lines) + q;
        const LineEntry kind = slots::entryAt(scene, source);
        std::int32_t* row = slots::rowFor(scene, target, kind.count);
        const std::int32_t* from = scene.pointList(source);
        for (std::int32_t j = 1; j <= kind.count; ++j)
            row[j] = slots::pointNumber(scene, std::int64_t(from[j]) + object.objPoints);
        scene.lines[std::size_t(target)] = kind;
        scene.lineLabels.clear(std::size_t(target));
    }
    scene.pointCount += object.objPoints;
    scene.lineCount += object.objLines;
}

} // namespace kuvix::editor
