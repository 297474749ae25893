#pragma once
// Guarded access to the scene tables for the code that fills them while a file is read or
// swept: every store goes through these, so that an index outside the tables ends the
// operation with a ReadFailure instead of writing past them.
#include "core/messages/read_failure.h"
#include "core/model/line_store.h"
#include "core/model/scene.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace kuvix::slots {

[[noreturn]] inline void outsideTable(std::string_view germanTable, std::string_view englishTable, std::int64_t index,
                                      std::size_t tableSize)
{
    const std::string number = std::to_string(index);
    const std::string size = std::to_string(tableSize == 0 ? 0 : tableSize - 1);
    throw ReadFailure(std::string(germanTable) + " Nr. " + number + " liegt außerhalb der Tabelle (" + size + ")",
                      std::string(englishTable) + " no. " + number + " lies outside the table (" + size + ")");
}

inline Point3& pointAt(Scene& scene, std::int64_t index)
{
    if (index < 1 || std::uint64_t(index) >= scene.points.size())
        outsideTable("Punkt", "Point", index, scene.points.size());
    return scene.points[std::size_t(index)];
}

inline LineEntry& entryAt(Scene& scene, std::int64_t index)
{
    if (index < 1 || std::uint64_t(index) >= scene.lines.size())
        outsideTable("Linie", "Line", index, scene.lines.size());
    return scene.lines[std::size_t(index)];
}

// The point list of an entry, checked for room for count points (positions 1..count)
// within the rule of maxLinePoints and within the store's limit on the point numbers it
// holds. The row is sized by count; the pointer is valid until the next row grows.
inline std::int32_t* rowFor(Scene& scene, std::int64_t index, std::int64_t count)
{
    entryAt(scene, index);
    if (count >= std::int64_t(scene.pointSlots()))
        throw ReadFailure("Linie mit " + std::to_string(count) + " Punkten hat nur " +
                              std::to_string(scene.pointSlots() - 1) + " Plätze",
                          "A line of " + std::to_string(count) + " points has only " +
                              std::to_string(scene.pointSlots() - 1) + " slots");
    const std::int64_t room = scene.lineRoom(std::int32_t(index));
    if (count > room) {
        const std::int64_t stored = std::int64_t(storedPointNumbers(scene)) + count - room;
        if (stored > scene.pointNumberLimit) {
            const std::string most = std::to_string(scene.pointNumberLimit);
            throw ReadFailure("Zu viele Linienpunkte (" + std::to_string(stored) + ", höchstens " + most + ")",
                              "Too many line points (" + std::to_string(stored) + ", at most " + most + ")");
        }
    }
    return reserveLine(scene, std::int32_t(index), std::int32_t(count));
}

inline const std::int32_t* rowOf(const Scene& scene, std::int32_t index) { return scene.pointList(index); }

// A point number that goes into an entry must name a slot of the point table; numbers of 0
// and below are left for the syntax analysis to repair.
inline std::int32_t pointNumber(const Scene& scene, std::int64_t number)
{
    if (number >= std::int64_t(scene.points.size()))
        outsideTable("Punkt", "Point", number, scene.points.size());
    if (number < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return std::int32_t(number);
}

// The label of a point that is only read: a number outside the table reads as no label.
inline std::string_view labelOf(const Scene& scene, std::int64_t number)
{
    if (number < 0 || std::uint64_t(number) >= scene.points.size())
        return {};
    return scene.pointLabel(std::int32_t(number));
}

// The label of point `index`, which must name a slot of the point table.
inline void setPointLabel(Scene& scene, std::int64_t index, std::string_view label)
{
    pointAt(scene, index);
    scene.pointLabels.set(std::size_t(index), label);
}

// The label of entry `index`: the parts joined, as "object/label" is built.
inline void setLineLabel(Scene& scene, std::int64_t index, std::string_view first, std::string_view second = {},
                         std::string_view third = {})
{
    entryAt(scene, index);
    scene.lineLabels.setJoined(std::size_t(index), first, second, third);
}

} // namespace kuvix::slots
