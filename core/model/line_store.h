#pragma once
// The operations on the point lists of the line entries (Scene::linePoints, one row per
// entry, see core/scene.h). They keep LineEntry::count, the entry's row and the store's
// holes consistent, so the editor and the readers never touch the rows themselves.
//
// Costs: n is the count of the entry concerned, S the size of the store. An entry that
// needs more room than its row has grows in place when its row is the last of the store,
// and otherwise moves to the end of the store (O(n)); its old place becomes a hole. When
// the holes are more than half of the store (and more than a few thousand numbers), the
// store is compacted (O(S)); amortised over the moves that made the holes this is O(1) a
// moved number. Any growth, move or compaction invalidates pointers from pointList and
// references from pointOf; positions and entry numbers stay valid.
#include "core/model/scene.h"

#include <cstdint>
#include <span>

namespace kuvix {

// Reserves room in the store for `numbers` point numbers in all, so that filling the rows
// up to that total never moves the store (a move would briefly need the old and the new
// store at once). Reserved room that is never filled costs address space, not memory.
void reserveLineStore(Scene& scene, std::size_t numbers);

// Gives entry `line` room for at least `room` positions, exactly `room` when it has to
// grow, and returns its point list (element j is position j). New positions read 0.
// O(room) when the row moves, O(1) otherwise (amortised when it grows at the end).
std::int32_t* reserveLine(Scene& scene, std::int32_t line, std::int32_t room);

// Inserts point number `number` at `position` (1..count + 1) of entry `line`; the
// positions from there on move up one and count grows by one. Growth doubles the row, so
// a run of inserts into one entry costs O(n) each, O(1) amortised for the growth.
void insertPoint(Scene& scene, std::int32_t line, std::int32_t position, std::int32_t number);

// Appends `number` at position count + 1 of entry `line` (the editor's current line):
// O(1) amortised.
void appendPoint(Scene& scene, std::int32_t line, std::int32_t number);

// Removes position `position` (1..count) of entry `line`; the positions after it move down
// one, the freed last position reads 0 and count drops by one. O(n); the row keeps its
// room.
void removePoint(Scene& scene, std::int32_t line, std::int32_t position);

// Replaces the point list of entry `line` by `numbers` and sets its count. O(n).
void setLinePoints(Scene& scene, std::int32_t line, std::span<const std::int32_t> numbers);

// Entry `to` takes entry `from`'s fields, label and point list (positions beyond its count
// read 0); `from` is left cleared. What `to` held is dropped and its row becomes a hole.
// O(1) plus the room beyond the count that is cleared.
void moveEntry(Scene& scene, std::int32_t from, std::int32_t to);

// Entries a and b exchange fields, labels and point lists. O(1).
void swapEntries(Scene& scene, std::int32_t a, std::int32_t b);

// Entry k becomes empty: count 0, no plane, colour 0, no label, no room (its row becomes
// a hole). O(1).
void clearEntry(Scene& scene, std::int32_t k);

// Rewrites the store with the rows in entry order and no holes. O(S). Happens by itself
// when holes are more than half of the store; the editor may call it when it is idle.
void compactLineStore(Scene& scene);

// The numbers of the store that belong to rows (the room of all entries). O(1); a load asks
// for it with every entry it stores.
inline std::size_t storedPointNumbers(const Scene& scene)
{
    return scene.linePoints.empty() ? 0 : scene.linePoints.size() - 1 - scene.lineHoles;
}

} // namespace kuvix
