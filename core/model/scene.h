#pragma once
#include "core/model/label_table.h"
#include "core/model/zeroed_table.h"

#include <cassert>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kuvix {

struct Scene;
struct ViewParams;

// One point of the scene: the fields every frame reads, and nothing else, so that
// projecting a large scene streams as little memory as it can (32 bytes a point, four to a
// pair of cache lines). A frame writes nothing here: its depths and screen positions go to
// tables of its own (see core/draw_pass.h). The point's label lives in Scene::pointLabels,
// the editor's selection mark in Scene::pointMarks.
struct Point3 {
    double x = 0;
    double y = 0;
    double z = 0;
    double radius = 0;      // disc radius of a plotted point; 0 when the file gave none
};
static_assert(sizeof(Point3) == 32, "a point is the four numbers a frame reads");

// One polyline or plane. Its point numbers live in the scene's line store (see pointOf),
// its label in Scene::lineLabels.
struct LineEntry {
    std::int32_t count = 0;
    bool isPlane = false;
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

// Where the point list of one entry lies in Scene::linePoints: positions 1..room are
// linePoints[first + 1] .. linePoints[first + room]. An entry without room has first 0.
struct LineRow {
    std::uint32_t first = 0;
    std::uint32_t room = 0;
};

// One row of the depth-sort table: the key and the entry number it belongs to.
struct SortRow {
    std::int32_t key = 0;
    std::int32_t entry = 0;
};

// The most point numbers all line entries of a file may hold together: about 128 MB of
// store.
inline constexpr std::int64_t defaultPointNumberLimit = 32'000'000;

// Room for more positions in the point list of entry `line`: see core/line_store.h.
std::int32_t* growLine(Scene& scene, std::int32_t line, std::int32_t room);

// The one in-memory model of what is loaded. Tables are numbered from 1; slot 0 exists
// and holds nothing. Counts are 32-bit so large scenes cannot overflow them.
//
// The point lists of all entries share one store, linePoints, in which each entry has a
// row of its own, as long as what it holds (its count, and the closing slot a plane may
// need) rather than maxLinePoints. Rows that have moved (an entry outgrew its place) or
// were freed leave holes, which the store compacts once they are more than half of it.
// The operations on the store are in core/line_store.h; readers, transforms, analysis,
// writer, renderer and importers reach it through pointOf, pointList and the guarded
// stores of core/table_slots.h only.
struct Scene {
    ZeroedVector<Point3> points;       // pointCapacity + 1 slots
    // The editor's selection mark of each point: as many slots as points, always. A load
    // never writes it, so its pages stay untouched (and cost nothing) until the editor
    // marks a point; points that move to another number take their mark along.
    ZeroedVector<std::uint8_t> pointMarks;
    LabelTable pointLabels;            // as many slots as points; "[TEXT/..." marks a text label
    std::vector<LineEntry> lines;      // lineCapacity + 1 slots
    LabelTable lineLabels;             // as many slots as lines: object name, "/", label from the file
    ZeroedVector<LineRow> lineRows;    // as many slots as lines
    ZeroedVector<std::int32_t> linePoints;
    std::size_t lineHoles = 0;         // numbers of linePoints that no row owns
    // The most point numbers the rows may hold while a file is read: the guarded stores of
    // core/table_slots.h refuse to grow the store beyond it. The reader sets it from its
    // limits; the editor's operations (core/line_store.h) do not look at it.
    std::int64_t pointNumberLimit = defaultPointNumberLimit;
    std::vector<SortRow> sortTable;    // lineCapacity + 1 rows

    std::int32_t pointCount = 0;
    std::int32_t lineCount = 0;
    std::int32_t planeCount = 0;
    std::int32_t objectCount = 0;
    std::int32_t plotPointCount = 0;
    // The most points a polyline may have (a plane one more, for its closing point); the
    // rule of the reader, the importers and the editor, never below 38. It no longer sizes
    // the store.
    std::int32_t maxLinePoints = 38;
    std::int32_t pointCapacity = 0;
    std::int32_t lineCapacity = 0;
    std::int32_t pointReserve = 0;
    std::int32_t lineReserve = 0;

    std::vector<std::string> presets;  // saved views, at most 255
    std::string findKeyword;
    // The name of the object the 3DL reader read last ("Noname" for the editor's own
    // files); the editor names the entries it copies after it. Other loads leave it.
    std::string objectName;
    bool showPlanes = false;

    // Positions an entry may use: 0 (never used), 1..maxLinePoints, and the closing slot.
    std::size_t pointSlots() const { return std::size_t(maxLinePoints) + 2; }
    std::size_t lineSlots() const { return lines.size(); }

    std::string_view pointLabel(std::int32_t i) const { return pointLabels[std::size_t(i)]; }
    std::uint8_t& pointMark(std::int32_t i)
    {
        assert(pointMarks.size() == points.size() && i >= 0 && std::size_t(i) < points.size());
        return pointMarks[std::size_t(i)];
    }
    std::uint8_t pointMark(std::int32_t i) const
    {
        assert(pointMarks.size() == points.size() && i >= 0 && std::size_t(i) < points.size());
        return pointMarks[std::size_t(i)];
    }
    std::string_view lineLabel(std::int32_t k) const { return lineLabels[std::size_t(k)]; }

    // Position `position` (1-based) of entry `line`'s point list. Reading a position the
    // entry has no room for gives 0; writing one first grows the entry's row (which may
    // move it and so invalidates earlier pointers into the store). O(1) unless it grows.
    std::int32_t& pointOf(std::int32_t line, std::int32_t position)
    {
        assert(line >= 0 && std::size_t(line) < lines.size());
        assert(position >= 1 && std::size_t(position) < pointSlots());
        const LineRow row = lineRows[std::size_t(line)];
        if (std::uint32_t(position) > row.room) [[unlikely]]
            return growLine(*this, line, position)[position];
        return linePoints[std::size_t(row.first) + std::size_t(position)];
    }
    std::int32_t pointOf(std::int32_t line, std::int32_t position) const
    {
        assert(line >= 0 && std::size_t(line) < lines.size());
        assert(position >= 0 && std::size_t(position) < pointSlots());
        const LineRow row = lineRows[std::size_t(line)];
        if (position == 0 || std::uint32_t(position) > row.room)
            return 0;
        return linePoints[std::size_t(row.first) + std::size_t(position)];
    }
    // The point list of an entry, for loops over positions 1..count: element j is
    // position j. Valid until the next operation that grows a row or compacts the store.
    const std::int32_t* pointList(std::int32_t line) const
    {
        return linePoints.data() + lineRows[std::size_t(line)].first;
    }
    // The room of an entry's row: its positions 1..lineRoom(line) are stored.
    std::int32_t lineRoom(std::int32_t line) const { return std::int32_t(lineRows[std::size_t(line)].room); }
};

// Discards all tables and re-creates them, empty, for pointCount + pointReserve points and
// lineCount + lineReserve entries, with maxLinePoints raised to 38 if lower. Entries start
// without room; the store grows as they are filled.
void allocate(Scene& scene);

// Removes line entry k (1..lineCount): later entries move down one place (count, plane
// flag, colour, label and point list; positions beyond a moved count read 0), the last
// slot is cleared and lineCount drops by one. planeCount is left alone. O(lineCount - k):
// the point lists are not copied.
void deleteLine(Scene& scene, std::int32_t k);

// Makes room for at least `points` points, `lines` entries and `pointsPerLine` points per
// entry, keeping everything the tables hold; capacities only grow. The reserves are left
// alone.
void growTables(Scene& scene, std::int32_t points, std::int32_t lines, std::int32_t pointsPerLine);

// Removes point p (1..pointCount): every reference to p leaves every line (the later ones
// move down, the count drops), references above p drop by one, lines left with fewer than
// 2 points are removed; then points p + 1 .. pointCount move down one number with their
// coordinates, radius and mark, while labels stay with their numbers; the freed last point
// is cleared and pointCount drops by one.
void deletePoint(Scene& scene, std::int32_t p);

// When the scene has no points or no lines, replaces it by the built-in start object (the
// double picture frame around "3-D") and fits the view to a buffer of the given size. Pass
// the size the view window will have (the full screen) when no window is open yet: fitted
// to 0 x 0 the object would be placed a billion units away and could not be seen.
void buildStartObject(Scene& scene, ViewParams& view, int bufferWidth, int bufferHeight);

} // namespace kuvix
