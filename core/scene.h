#pragma once
#include <cassert>
#include <cstdint>
#include <string>
#include <vector>

namespace kuvix {

struct ViewParams;

// One point of the scene. screenX, screenY and depth are written by projectPoint. The
// fields every frame reads and writes come first, together, so that projecting a large
// scene touches as little memory as it can.
struct Point3 {
    double x = 0;
    double y = 0;
    double z = 0;
    double depth = 0;
    std::int16_t screenX = 0;
    std::int16_t screenY = 0;
    std::uint8_t mark = 0;  // the editor's selection mark
    double radius = 0;      // disc radius of a plotted point; 0 when the file gave none
    std::string label;      // "[TEXT/..." marks a text label anchored at the point
};

// One polyline or plane. Its point numbers live in Scene::linePoints (see pointOf).
struct LineEntry {
    std::int32_t count = 0;
    bool isPlane = false;
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::string label;      // object name, "/", label from the file
};

// One row of the depth-sort table: the key and the entry number it belongs to.
struct SortRow {
    std::int32_t key = 0;
    std::int32_t entry = 0;
};

// The one in-memory model of what is loaded. Tables are numbered from 1; slot 0 exists
// and holds nothing. Counts are 32-bit so large scenes cannot overflow them.
struct Scene {
    std::vector<Point3> points;        // pointCapacity + 1 slots
    std::vector<LineEntry> lines;      // lineCapacity + 1 slots
    // The point lists of all line entries, lineSlots() rows of pointSlots() numbers each;
    // row k, position j (1-based) is pointOf(k, j). A row has maxLinePoints + 1 usable
    // positions so that a plane read with maxLinePoints points can still be closed.
    std::vector<std::int32_t> linePoints;
    std::vector<SortRow> sortTable;    // lineCapacity + 1 rows

    std::int32_t pointCount = 0;
    std::int32_t lineCount = 0;
    std::int32_t planeCount = 0;
    std::int32_t objectCount = 0;
    std::int32_t plotPointCount = 0;
    std::int32_t maxLinePoints = 38;
    std::int32_t pointCapacity = 0;
    std::int32_t lineCapacity = 0;
    std::int32_t pointReserve = 0;
    std::int32_t lineReserve = 0;

    std::vector<std::string> presets;  // saved views, at most 255
    std::string findKeyword;
    bool showPlanes = false;

    // Positions per row of linePoints: 0 (unused), 1..maxLinePoints, and the closing slot.
    std::size_t pointSlots() const { return std::size_t(maxLinePoints) + 2; }
    std::size_t lineSlots() const { return lines.size(); }

    std::int32_t& pointOf(std::int32_t line, std::int32_t position)
    {
        assert(line >= 0 && std::size_t(line) < lines.size());
        assert(position >= 0 && std::size_t(position) < pointSlots());
        return linePoints[std::size_t(line) * pointSlots() + std::size_t(position)];
    }
    std::int32_t pointOf(std::int32_t line, std::int32_t position) const
    {
        assert(line >= 0 && std::size_t(line) < lines.size());
        assert(position >= 0 && std::size_t(position) < pointSlots());
        return linePoints[std::size_t(line) * pointSlots() + std::size_t(position)];
    }
    // The first point number of a line's list, for loops over positions 1..count.
    const std::int32_t* pointList(std::int32_t line) const
    {
        return linePoints.data() + std::size_t(line) * pointSlots();
    }
};

// Discards all tables and re-creates them, empty, for pointCount + pointReserve points and
// lineCount + lineReserve entries, with maxLinePoints raised to 38 if lower.
void allocate(Scene& scene);

// Removes line entry k (1..lineCount): later entries move down one place, the last slot
// is cleared and lineCount drops by one. planeCount is left alone.
void deleteLine(Scene& scene, std::int32_t k);

// When the scene has no points or no lines, replaces it by the built-in start object (the
// double picture frame around "3-D") and fits the view to a buffer of the given size. Pass
// the size the view window will have (the full screen) when no window is open yet: fitted
// to 0 x 0 the object would be placed a billion units away and could not be seen.
void buildStartObject(Scene& scene, ViewParams& view, int bufferWidth, int bufferHeight);

} // namespace kuvix
