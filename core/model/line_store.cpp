/*
 * Keeps the point lists of the line entries in one shared vector, where each entry's row is a run
 * of numbers found through first and room. Inserts and bulk stores get their room from growLine or
 * reserveLine, which call resizeRow when the row is too short. Space that a row leaves is only
 * counted in lineHoles; clearing or moving entries never compacts, the next row that grows does.
 */
#include "core/model/line_store.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <stdexcept>

namespace kuvix {

namespace {

// Holes below this many numbers are left alone: compacting a small store gains nothing.
constexpr std::size_t compactionFloor = 4096;

void compactWhenHoley(Scene& scene)
{
    // Both limits must be passed: in a store of 10001 numbers, 5000 holes are left alone and 5001
    // start the rewrite.
    if (scene.lineHoles > compactionFloor && scene.lineHoles > scene.linePoints.size() / 2)
        compactLineStore(scene);
}

// Gives the row of `line` exactly `room` positions (room above its present room).
std::int32_t* resizeRow(Scene& scene, std::int32_t line, std::uint32_t room)
{
    ZeroedVector<std::int32_t>& store = scene.linePoints;
    if (store.empty())
        store.push_back(0); // position 0 of the first row: never used
    LineRow& row = scene.lineRows[std::size_t(line)];
    assert(room > row.room);
    const std::size_t size = store.size();
    // The store's new numbers read 0: its room is zero (see core/model/zeroed_table.h), so
    // growing it writes nothing.
    if (row.room > 0 && std::size_t(row.first) + row.room + 1 == size) {
        // The last row grows where it is.
        store.resize(size + (room - row.room));
    } else {
        if (size - 1 + room > std::numeric_limits<std::uint32_t>::max())
            throw std::length_error("line store beyond 4 G numbers");
        store.resize(size + room);
        if (row.room > 0) {
            // Copied after the resize, which may have moved the storage, so the iterators are
            // taken afresh.
            std::copy_n(store.begin() + std::ptrdiff_t(row.first) + 1, row.room, store.begin() + std::ptrdiff_t(size));
            scene.lineHoles += row.room;
        }
        // Position j lies at first + j, so position 1 falls on index size. Two rows of room 4 in a
        // fresh store get first 0 and 4; position 0 of the second is the last number of the first
        // and must not be written.
        row.first = std::uint32_t(size - 1);
    }
    row.room = room;
    compactWhenHoley(scene);
    // Compaction may have replaced the storage and changed first, so the address is worked out
    // only now.
    return store.data() + scene.lineRows[std::size_t(line)].first;
}

std::int32_t* rowData(Scene& scene, std::int32_t line)
{
    return scene.linePoints.data() + scene.lineRows[std::size_t(line)].first;
}

} // namespace

void reserveLineStore(Scene& scene, std::size_t numbers)
{
    scene.linePoints.reserve(numbers + 1);
}

// An entry of room 4 asked for 5 positions gets 8; one without room starts with at least 4.
std::int32_t* growLine(Scene& scene, std::int32_t line, std::int32_t room)
{
    const std::uint32_t present = scene.lineRows[std::size_t(line)].room;
    if (std::uint32_t(room) <= present)
        return rowData(scene, line);
    // Doubling keeps a run of writes or inserts into one entry linear.
    return resizeRow(scene, line, std::max(std::uint32_t(room), std::max(2 * present, 4u)));
}

std::int32_t* reserveLine(Scene& scene, std::int32_t line, std::int32_t room)
{
    assert(line >= 0 && std::size_t(line) < scene.lines.size());
    if (room <= 0 || std::uint32_t(room) <= scene.lineRows[std::size_t(line)].room)
        return rowData(scene, line);
    return resizeRow(scene, line, std::uint32_t(room));
}

void insertPoint(Scene& scene, std::int32_t line, std::int32_t position, std::int32_t number)
{
    LineEntry& entry = scene.lines[std::size_t(line)];
    assert(position >= 1 && position <= entry.count + 1);
    std::int32_t* points = growLine(scene, line, entry.count + 1);
    // The ranges overlap, so the copy runs from the end: with count 3 and position 2, number 3
    // moves to 4 before number 2 moves to 3.
    std::copy_backward(points + position, points + entry.count + 1, points + entry.count + 2);
    points[position] = number;
    ++entry.count;
}

void appendPoint(Scene& scene, std::int32_t line, std::int32_t number)
{
    insertPoint(scene, line, scene.lines[std::size_t(line)].count + 1, number);
}

void removePoint(Scene& scene, std::int32_t line, std::int32_t position)
{
    LineEntry& entry = scene.lines[std::size_t(line)];
    assert(position >= 1 && position <= entry.count);
    std::int32_t* points = rowData(scene, line);
    std::copy(points + position + 1, points + entry.count + 1, points + position);
    points[entry.count] = 0;
    --entry.count;
}

// The numbers must not be a view of the store itself, since reserveLine may move it before they
// are copied.
void setLinePoints(Scene& scene, std::int32_t line, std::span<const std::int32_t> numbers)
{
    std::int32_t* points = reserveLine(scene, line, std::int32_t(numbers.size()));
    const std::int32_t room = scene.lineRoom(line);
    std::copy(numbers.begin(), numbers.end(), points + 1);
    // The row keeps its room: 3 numbers in a row of room 5 leave positions 4 and 5 at 0.
    std::fill(points + 1 + numbers.size(), points + 1 + room, 0);
    scene.lines[std::size_t(line)].count = std::int32_t(numbers.size());
}

void clearEntry(Scene& scene, std::int32_t k)
{
    scene.lines[std::size_t(k)] = LineEntry{};
    scene.lineLabels.clear(std::size_t(k));
    LineRow& row = scene.lineRows[std::size_t(k)];
    scene.lineHoles += row.room;
    row = LineRow{};
}

void moveEntry(Scene& scene, std::int32_t from, std::int32_t to)
{
    if (from == to)
        return;
    LineRow& target = scene.lineRows[std::size_t(to)];
    scene.lineHoles += target.room;
    target = scene.lineRows[std::size_t(from)];
    // Two entries must not name the same row, or writing to one would change the other.
    scene.lineRows[std::size_t(from)] = LineRow{};
    const LineEntry entry = scene.lines[std::size_t(from)];
    scene.lines[std::size_t(to)] = entry;
    scene.lines[std::size_t(from)] = LineEntry{};
    scene.lineLabels.move(std::size_t(from), std::size_t(to));
    // Numbers left beyond the count are not part of the entry.
    std::int32_t* points = rowData(scene, to);
    // A count outside the row is brought into 0..room, so the fill stays within this row.
    const std::int32_t kept = std::clamp(entry.count, 0, std::int32_t(target.room));
    std::fill(points + 1 + kept, points + 1 + target.room, 0);
}

void swapEntries(Scene& scene, std::int32_t a, std::int32_t b)
{
    std::swap(scene.lines[std::size_t(a)], scene.lines[std::size_t(b)]);
    std::swap(scene.lineRows[std::size_t(a)], scene.lineRows[std::size_t(b)]);
    scene.lineLabels.swap(std::size_t(a), std::size_t(b));
}

void compactLineStore(Scene& scene)
{
    ZeroedVector<std::int32_t> packed;
    packed.reserve(storedPointNumbers(scene) + 1);
    packed.push_back(0);
    for (LineRow& row : scene.lineRows) {
        if (row.room == 0) {
            row.first = 0;
            continue;
        }
        const std::size_t first = packed.size() - 1;
        // The whole room is copied, spare positions included: rows of room 4 and 2 get first 0 and
        // 4.
        packed.insert(packed.end(), scene.linePoints.begin() + std::ptrdiff_t(row.first) + 1,
                      scene.linePoints.begin() + std::ptrdiff_t(row.first) + 1 + std::ptrdiff_t(row.room));
        row.first = std::uint32_t(first);
    }
    scene.linePoints.swap(packed);
    scene.lineHoles = 0;
}

} // namespace kuvix
