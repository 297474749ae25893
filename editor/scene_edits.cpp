/*
 * Edits the scene's numbered points and lines in place. Numbering starts at 1, and the line with
 * the highest number is the current one that clicks extend. An edit that needs room compares the
 * counts with the capacities first, then raises a count and fills the new entry through addPoint
 * or setPolyline. Lines hold point numbers rather than coordinates, so inserting a point means
 * rewriting the lines, while deleting a line moves the later ones down a number. Several loops
 * take their direction or order of steps from that.
 */
#include "editor/scene_edits.h"

#include "core/model/line_store.h"
#include "core/model/scene_deletion.h"

#include <algorithm>
#include <cassert>
#include <limits>

namespace kuvix::editor {

namespace {

LineEntry& entry(Scene& scene, std::int32_t k) { return scene.lines[std::size_t(k)]; }

// Entry k made a fresh polyline of the given points, colour 0, 0, 0.
void setPolyline(Scene& scene, std::int32_t k, const std::vector<std::int32_t>& points)
{
    // Flag and colour are written along with the points, so that nothing an earlier line left in
    // these fields of entry k carries over.
    LineEntry& line = entry(scene, k);
    line.isPlane = false;
    line.red = line.green = line.blue = 0;
    setLinePoints(scene, k, points);
}

// The point numbers of entry k, positions 1..count.
std::vector<std::int32_t> pointsOf(const Scene& scene, std::int32_t k)
{
    // A copy, so a caller can rewrite or delete the line while it still works from the old
    // numbers.
    std::vector<std::int32_t> points;
    for (std::int32_t j = 1; j <= scene.lines[std::size_t(k)].count; ++j)
        points.push_back(scene.pointOf(k, j));
    return points;
}

// firstOf and lastOf need a line of at least one point; their callers look at count first.
std::int32_t firstOf(const Scene& scene, std::int32_t k) { return scene.pointOf(k, 1); }
std::int32_t lastOf(const Scene& scene, std::int32_t k)
{
    return scene.pointOf(k, scene.lines[std::size_t(k)].count);
}

bool contains(const Scene& scene, std::int32_t k, std::int32_t point)
{
    for (std::int32_t j = 1; j <= scene.lines[std::size_t(k)].count; ++j)
        if (scene.pointOf(k, j) == point)
            return true;
    return false;
}

// Whether p is the first or the last point of line k.
bool isEndOf(const Scene& scene, std::int32_t k, std::int32_t p)
{
    // The count test stands first because an empty line has no first or last position to read.
    return scene.lines[std::size_t(k)].count > 0 && (firstOf(scene, k) == p || lastOf(scene, k) == p);
}

// Two lines that end in the picked points become one: line i is turned to end in its point
// of the pair and line k to begin in its own. The same point twice overlaps there; two
// different points are joined by the segment between them, so neither is lost.
bool mergeLines(Scene& scene, std::int32_t start, std::int32_t end)
{
    // Each pair is looked at once with i below k, and the first pair that fits is merged. Keeping
    // i the lower number matters at the end: deleting k cannot change the number of i.
    for (std::int32_t i = 1; i < scene.lineCount; ++i) {
        for (std::int32_t k = i + 1; k <= scene.lineCount; ++k) {
            std::int32_t atI = 0;
            std::int32_t atK = 0;
            // The picks carry no order between the lines, so both assignments are tried: start on
            // i with end on k, then the reverse.
            if (isEndOf(scene, i, start) && isEndOf(scene, k, end)) {
                atI = start;
                atK = end;
            } else if (isEndOf(scene, i, end) && isEndOf(scene, k, start)) {
                atI = end;
                atK = start;
            } else {
                continue;
            }
            const std::int32_t countI = entry(scene, i).count;
            const std::int32_t countK = entry(scene, k).count;
            // Both lines are counted in full, also when a shared point will be dropped. A pair
            // that is too long is only passed over, as another pair may still fit.
            if (countI + countK > scene.maxLinePoints)
                continue;
            std::vector<std::int32_t> joined = pointsOf(scene, i);
            std::vector<std::int32_t> second = pointsOf(scene, k);
            // Example with start 1 and end 7: line i 1-2-3 is turned to 3-2-1, line k 9-8-7 to
            // 7-8-9, and the result is 3-2-1-7-8-9.
            if (joined.back() != atI)
                std::reverse(joined.begin(), joined.end());
            if (second.front() != atK)
                std::reverse(second.begin(), second.end());
            // When both lines end in the same point, the second list starts one position later:
            // 3-2-1 and 1-8-9 give 3-2-1-8-9, not a doubled 1.
            joined.insert(joined.end(), second.begin() + (atI == atK ? 1 : 0), second.end());
            setLinePoints(scene, i, joined);
            deleteLine(scene, k);
            return true;
        }
    }
    return false;
}

// One scan of a point list that drops position j when `same`(j, j + distance) holds and
// goes on at j + 1, so that the point moving into j is kept untested: the scan the line
// analysis makes.
bool dropPositions(std::vector<std::int32_t>& points, std::size_t distance)
{
    // With distance 1 the list 5-5-5 becomes 5-5: the first 5 is dropped, the second kept
    // untested, and the third has no partner left. With distance 2 the list 1-2-1 becomes 2-1.
    std::vector<std::int32_t> kept;
    kept.reserve(points.size());
    bool dropped = false;
    for (std::size_t read = 0; read < points.size();) {
        if (read + distance < points.size() && points[read] == points[read + distance]) {
            dropped = true;
            ++read;
            if (read < points.size())
                kept.push_back(points[read++]);
            continue;
        }
        kept.push_back(points[read++]);
    }
    points.swap(kept);
    return dropped;
}

} // namespace

void deletePointTidily(Scene& scene, std::int32_t p)
{
    // Which lines lose p and stay (the others that go are those left with fewer than 2
    // points), and so the numbers they have after the deletion.
    std::vector<std::int32_t> shortened;
    std::int32_t removedBefore = 0;
    for (std::int32_t k = 1; k <= scene.lineCount; ++k) {
        const std::vector<std::int32_t> points = pointsOf(scene, k);
        const auto lost = std::count(points.begin(), points.end(), p);
        // The size is made signed for the subtraction. A line that already had fewer than 2 points
        // counts as removed even if p is not in it, because the deletion takes it too and the
        // later numbers shift.
        if (std::int64_t(points.size()) - lost < 2) {
            ++removedBefore;
            continue;
        }
        if (lost > 0)
            shortened.push_back(k - removedBefore);
    }
    deletePoint(scene, p);
    // From the last down, so that a line that goes renumbers none still to be looked at.
    for (auto k = shortened.rbegin(); k != shortened.rend(); ++k) {
        // The points are read again here, since the deletion has changed the lists and may have
        // renumbered the points in them.
        std::vector<std::int32_t> points = pointsOf(scene, *k);
        // Both scans have to run, so their results are kept in two variables; joining the calls
        // with || would skip the second scan after a hit in the first. The ring 1-2-3-1 without 3
        // is 1-2-1, which the second scan makes 2-1.
        const bool repeated = dropPositions(points, 1);
        const bool backAndForth = dropPositions(points, 2);
        if (!repeated && !backAndForth)
            continue;
        // A line a-p-a has become a-a, and the first scan leaves a single a, so the line goes.
        if (points.size() < 2)
            deleteLine(scene, *k); // as the deletion takes every line of fewer than 2 points
        else
            setLinePoints(scene, *k, points);
    }
}

std::int32_t addPoint(Scene& scene, ModelPoint point)
{
    // The assertion vanishes in builds with NDEBUG, so the capacity test has to be made by the
    // caller, as the edits below do.
    assert(scene.pointCount < scene.pointCapacity);
    // The count is raised first because the new count is the new point's number; point 1 lies at
    // index 1.
    const std::int32_t number = ++scene.pointCount;
    Point3& added = scene.points[std::size_t(number)];
    added.x = point.x;
    added.y = point.y;
    added.z = point.z;
    // Mark and radius are reset as well, so that a slot used before hands nothing on to the new
    // point.
    scene.pointMark(number) = 0;
    added.radius = 0;
    return number;
}

EditResult appendClickedPoint(Scene& scene, ModelPoint point)
{
    if (scene.pointCount >= scene.pointCapacity)
        return EditResult::TooManyPoints;
    if (scene.lineCount == 0) {
        if (scene.lineCapacity < 1)
            return EditResult::TooManyLines;
        scene.lineCount = 1;
        setPolyline(scene, 1, {});
    }
    // A closed line (a ring, a plane) is finished: running it on through its first point
    // again would open a plane and make a ring with a tail, so the click begins a new line.
    const LineEntry& current = entry(scene, scene.lineCount);
    // The shortest closed line has three positions, such as 1-2-1. The count test also keeps
    // firstOf and lastOf away from an empty line.
    const bool closed = current.count >= 3 && firstOf(scene, scene.lineCount) == lastOf(scene, scene.lineCount);
    if (current.count >= scene.maxLinePoints || closed) {
        if (scene.lineCount >= scene.lineCapacity)
            return EditResult::TooManyLines;
        ++scene.lineCount;
        setPolyline(scene, scene.lineCount, {});
    }
    appendPoint(scene, scene.lineCount, addPoint(scene, point));
    return EditResult::Done;
}

EditResult addRectangle(Scene& scene, const ModelPoint (&corners)[4])
{
    // The point test uses >= and so keeps a slot free: with a capacity of 100 a rectangle is
    // accepted up to 95 points, which makes 99. The line test allows the last entry to be used.
    if (scene.pointCount + 4 >= scene.pointCapacity || scene.lineCount + 1 > scene.lineCapacity)
        return EditResult::TooManyPointsOrLines;
    std::int32_t numbers[4];
    for (int c = 0; c < 4; ++c)
        numbers[c] = addPoint(scene, corners[c]);
    ++scene.lineCount;
    // The first number stands again at the end, which is what makes the line count as closed in
    // appendClickedPoint.
    setPolyline(scene, scene.lineCount, {numbers[0], numbers[1], numbers[2], numbers[3], numbers[0]});
    return EditResult::Done;
}

EditResult addBox(Scene& scene, const ModelPoint (&corners)[4])
{
    if (scene.pointCount + 8 >= scene.pointCapacity || scene.lineCount + 6 > scene.lineCapacity)
        return EditResult::TooManyPointsOrLines;
    // Taken before any corner is added. The front corners get first to first + 3 and the back ones
    // first + 4 to first + 7, so the corner behind c is c + 4.
    const std::int32_t first = scene.pointCount + 1;
    for (const ModelPoint& corner : corners)
        addPoint(scene, corner);
    // corners[1] to corners[2] is the right edge and corners[2] to corners[3] the bottom one: a
    // face 40 high and 60 wide gets a depth of 60.
    const double depth = std::max(std::abs(corners[2].y - corners[1].y), std::abs(corners[3].x - corners[2].x));
    for (ModelPoint corner : corners) {
        corner.z += depth;
        addPoint(scene, corner);
    }
    // Corner numbers from 1, in the order front, back, top, right, bottom, left. With 10 points
    // before the box, first is 11 and the top ring 1, 2, 6, 5 becomes 11-12-16-15-11.
    static constexpr int rings[6][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {1, 2, 6, 5},
                                        {2, 3, 7, 6}, {3, 4, 8, 7}, {1, 4, 8, 5}};
    for (const auto& ring : rings) {
        ++scene.lineCount;
        std::vector<std::int32_t> points;
        for (int corner : ring)
            points.push_back(first + corner - 1);
        points.push_back(points.front());
        setPolyline(scene, scene.lineCount, points);
    }
    return EditResult::Done;
}

EditResult insertPointBefore(Scene& scene, std::int32_t i, ModelPoint point)
{
    assert(i >= 1 && i <= scene.pointCount);
    if (scene.pointCount >= scene.pointCapacity)
        return EditResult::TooManyPoints;
    // All lines are checked before anything moves, so a refusal changes nothing. Each occurrence
    // of i adds one position: with room for 10, a line of 9 that holds i twice would need 11 and
    // is refused.
    for (std::int32_t k = 1; k <= scene.lineCount; ++k) {
        const std::vector<std::int32_t> points = pointsOf(scene, k);
        const auto occurrences = std::count(points.begin(), points.end(), i);
        if (std::int64_t(points.size()) + occurrences > scene.maxLinePoints)
            return EditResult::TooManyPoints;
    }
    // From the last point down, so that each slot is copied on before it is overwritten. With 5
    // points and i = 3 the moves are 5 to 6, 4 to 5, 3 to 4; going up would spread point 3 over
    // all of them.
    for (std::int32_t p = scene.pointCount; p >= i; --p) {
        Point3& target = scene.points[std::size_t(p) + 1];
        const Point3& source = scene.points[std::size_t(p)];
        target.x = source.x;
        target.y = source.y;
        target.z = source.z;
    }
    Point3& inserted = scene.points[std::size_t(i)];
    inserted.x = point.x;
    inserted.y = point.y;
    inserted.z = point.z;
    ++scene.pointCount;
    for (std::int32_t k = 1; k <= scene.lineCount; ++k) {
        std::vector<std::int32_t> points;
        for (std::int32_t number : pointsOf(scene, k)) {
            if (number == i) {
                points.push_back(i);
                points.push_back(i + 1);
            } else {
                points.push_back(number > i ? number + 1 : number);
            }
        }
        setLinePoints(scene, k, points);
    }
    return EditResult::Done;
}

EditResult beginNextLine(Scene& scene)
{
    if (scene.lineCount >= scene.lineCapacity)
        return EditResult::TooManyLines;
    ++scene.lineCount;
    setPolyline(scene, scene.lineCount, {});
    return EditResult::Done;
}

EditResult closeAndBeginNext(Scene& scene)
{
    // Asked before the current line is closed, so that a refusal does not leave it closed without
    // a successor. The same test in beginNextLine then passes.
    if (scene.lineCount >= scene.lineCapacity)
        return EditResult::TooManyLines;
    if (scene.lineCount >= 1) {
        LineEntry& line = entry(scene, scene.lineCount);
        if (line.count >= scene.maxLinePoints)
            return EditResult::TooManyPoints;
        if (line.count > 0)
            appendPoint(scene, scene.lineCount, firstOf(scene, scene.lineCount));
    }
    return beginNextLine(scene);
}

EditResult tiePoints(Scene& scene, std::int32_t start, std::int32_t end)
{
    // Three attempts, of which the first that succeeds ends the edit: close one line, merge two,
    // make a new one. A line too full to take the closing point is passed over.
    for (std::int32_t k = 1; k <= scene.lineCount; ++k) {
        LineEntry& line = entry(scene, k);
        if (line.count < 1 || line.count >= scene.maxLinePoints)
            continue;
        const std::int32_t first = firstOf(scene, k);
        const std::int32_t last = lastOf(scene, k);
        if ((first == start && last == end) || (first == end && last == start)) {
            // The line's own first point is appended rather than start, as the picks may come in
            // either order: 4-5-6 becomes 4-5-6-4 for 4 and 6 as well as for 6 and 4.
            appendPoint(scene, k, first);
            return EditResult::Done;
        }
    }
    if (scene.lineCount >= 2 && mergeLines(scene, start, end))
        return EditResult::Done;
    // Only this last attempt needs a free entry, so a full line table still allows closing and
    // merging.
    if (scene.lineCount >= scene.lineCapacity)
        return EditResult::TooManyLines;
    ++scene.lineCount;
    setPolyline(scene, scene.lineCount, {start, end});
    return EditResult::Done;
}

EditResult untiePoints(Scene& scene, std::int32_t a, std::int32_t b)
{
    // A refusal leaves the scene as it was, also when lines before the one that has no room
    // for its split were cut already.
    const Scene before = scene;
    std::int32_t last = scene.lineCount;
    for (std::int32_t k = 1; k <= last; ++k) {
        for (std::int32_t j = 1; j < entry(scene, k).count; ++j) {
            const std::int32_t p = scene.pointOf(k, j);
            const std::int32_t q = scene.pointOf(k, j + 1);
            if (!((p == a && q == b) || (p == b && q == a)))
                continue;
            LineEntry& line = entry(scene, k);
            const std::int32_t count = line.count;
            if (count == 2) {
                deleteLine(scene, k);
                --last;
                --k; // the entry that moved into number k is scanned next
                break;
            }
            // j is the position of the segment's first point. Only a cut with at least two points
            // on either side needs a new entry; cuts at the ends shorten the line in place.
            if (j > 1 && j < count - 1 && scene.lineCount >= scene.lineCapacity) {
                scene = before;
                return EditResult::TooManyLines;
            }
            line.isPlane = false;
            if (j == 1) {
                removePoint(scene, k, 1);
                j = 0; // the line's segments are looked at afresh
            } else if (j == count - 1) {
                removePoint(scene, k, count);
            } else {
                // Copied before either entry is written, since both halves come from it. Cutting
                // 2-3 in 1-2-3-4-5 has j = 2: positions from index 2 on, 3-4-5, go to the new
                // entry and the first two, 1-2, stay in k.
                const std::vector<std::int32_t> points = pointsOf(scene, k);
                ++scene.lineCount;
                setPolyline(scene, scene.lineCount, {points.begin() + j, points.end()});
                // The new entry starts without a label, whatever its number held before.
                scene.lineLabels.clear(std::size_t(scene.lineCount));
                setLinePoints(scene, k, std::span(points.data(), std::size_t(j)));
            }
        }
    }
    return EditResult::Done;
}

std::vector<std::int32_t> linesWith(const Scene& scene, std::int32_t a, std::int32_t b)
{
    // The numbers come out in ascending order. With a equal to b these are the lines through that
    // one point.
    std::vector<std::int32_t> found;
    for (std::int32_t k = 1; k <= scene.lineCount; ++k)
        if (contains(scene, k, a) && contains(scene, k, b))
            found.push_back(k);
    return found;
}

void moveLinesThrough(Scene& scene, std::int32_t point, double dx, double dy)
{
    // The marks record which points have moved already. Without them a point shared by two such
    // lines, or the first point of the ring 1-2-3-1, would move by twice dx and dy.
    for (std::int32_t i = 1; i <= scene.pointCount; ++i)
        scene.pointMark(i) = 0;
    for (std::int32_t k = 1; k <= scene.lineCount; ++k) {
        if (!contains(scene, k, point))
            continue;
        for (std::int32_t j = 1; j <= entry(scene, k).count; ++j) {
            const std::int32_t number = scene.pointOf(k, j);
            // A number outside the scene's points is skipped before it can serve as an index.
            if (number < 1 || number > scene.pointCount)
                continue;
            if (scene.pointMark(number) != 0)
                continue;
            Point3& moved = scene.points[std::size_t(number)];
            moved.x += dx;
            moved.y += dy;
            scene.pointMark(number) = 1;
        }
    }
    for (std::int32_t i = 1; i <= scene.pointCount; ++i)
        scene.pointMark(i) = 0;
}

void removeLine(Scene& scene, std::int32_t k, LinePoints points)
{
    if (points == LinePoints::Keep) {
        deleteLine(scene, k);
        return;
    }
    // The line's points are marked, the line is deleted, and the points that remaining lines use
    // are unmarked. The deletion must come in between, or the line would count as a user of its
    // own points. Points that were in no line are not marked and so stay.
    constexpr std::uint8_t doomed = 99;
    for (std::int32_t i = 1; i <= scene.pointCount; ++i)
        scene.pointMark(i) = 0;
    for (std::int32_t j = 1; j <= entry(scene, k).count; ++j) {
        const std::int32_t number = scene.pointOf(k, j);
        if (number >= 1 && number <= scene.pointCount)
            scene.pointMark(number) = doomed;
    }
    deleteLine(scene, k);
    for (std::int32_t line = 1; line <= scene.lineCount; ++line)
        for (std::int32_t j = 1; j <= entry(scene, line).count; ++j) {
            const std::int32_t number = scene.pointOf(line, j);
            if (number >= 1 && number <= scene.pointCount)
                scene.pointMark(number) = 0;
        }
    // The choice is gathered in a list of its own, so that one call deletes all the points and no
    // renumbering falls between them. Index 0 stays false, as points start at 1.
    std::vector<bool> unshared(std::size_t(scene.pointCount) + 1, false);
    for (std::int32_t i = 1; i <= scene.pointCount; ++i)
        unshared[std::size_t(i)] = scene.pointMark(i) == doomed;
    deletePoints(scene, unshared);
}

void closePlane(Scene& scene, std::int32_t k)
{
    LineEntry& line = entry(scene, k);
    if (!line.isPlane || line.count < 1)
        return;
    const std::int32_t first = firstOf(scene, k);
    if (lastOf(scene, k) == first)
        return;
    // With room for 5 positions, the full plane 1-2-3-4-5 becomes 1-2-3-4-1 and no longer passes
    // through point 5.
    if (line.count < scene.maxLinePoints)
        appendPoint(scene, k, first);
    else
        scene.pointOf(k, line.count) = first;
}

void makePlane(Scene& scene, std::int32_t k)
{
    entry(scene, k).isPlane = true;
    scene.showPlanes = true;
    // Raised only from 0, so a second plane made here leaves the count as it is. openEditorPreview
    // shows planes only when it is above 0.
    if (scene.planeCount == 0)
        scene.planeCount = 1;
}

void centreZeroPoint(Scene& scene)
{
    // Without points the limits below would stay infinite and have no middle.
    if (scene.pointCount < 1)
        return;
    double xmin = std::numeric_limits<double>::infinity(), xmax = -xmin, ymin = xmin, ymax = -xmin;
    for (std::int32_t i = 1; i <= scene.pointCount; ++i) {
        const Point3& point = scene.points[std::size_t(i)];
        xmin = std::min(xmin, point.x);
        xmax = std::max(xmax, point.x);
        ymin = std::min(ymin, point.y);
        ymax = std::max(ymax, point.y);
    }
    // The middle of the extent, not the average of the points: x values from 10 to 30 give a shift
    // of 20 and then run from -10 to 10. The depth z is left alone.
    shiftZeroPoint(scene, (xmin + xmax) / 2, (ymin + ymax) / 2);
}

void shiftZeroPoint(Scene& scene, double dx, double dy)
{
    // Moving the zero point by dx lowers each coordinate by dx: with the zero moved to x = 5, a
    // point at 12 is then at 7.
    for (std::int32_t i = 1; i <= scene.pointCount; ++i) {
        scene.points[std::size_t(i)].x -= dx;
        scene.points[std::size_t(i)].y -= dy;
    }
}

} // namespace kuvix::editor
