#pragma once
// The framed operations that change the line entries: untie the framed lines, untie the
// framed points, put the plane template on the marked lines, and the copy of the current
// object. The caller repairs the lines afterwards where the operation asks for it.
#include "core/model/scene.h"
#include "core/text/transforms.h"
#include "editor/windowless/framed_selection.h"

namespace kuvix::editor {

// Removes every framed entry; the points stay.
void untieFramedLines(Scene& scene, const FramedPoints& framed);

// Removes every framed entry, and of its points those that no remaining entry uses.
void deleteFramedLines(Scene& scene, const FramedPoints& framed);

// Erases every framed point (the point deletion of the point tools for each).
void eraseFramedPoints(Scene& scene, const FramedPoints& framed);

enum class UntieResult { Done, TooManyLines };

// Detaches every framed point from all lines: each entry through it is cut into pieces
// that end and begin at it (pieces of fewer than 2 points are dropped; the others become
// new polylines behind the last entry, then the entry is removed); then the point is taken
// off the ends of every entry, and entries left with fewer than 2 points go. The point
// itself stays. Stops before a cut whose pieces would pass the line capacity, keeping what
// is done: TooManyLines.
UntieResult untieFramedPoints(Scene& scene, const FramedPoints& framed);

// Every entry of at least 3 points, all marked, takes the plane flag and colour of the
// plane template (entry 0) and is closed: its first point is appended when it differs from
// the last, or written over the last position when the entry is full.
void applyPlaneTemplate(Scene& scene);

// The copy of the current object (after extractMarked, in tables grown for it) moved by
// the offset: its points behind all points, with radius 0 and no label, and its entries
// behind all entries with the same count, plane flag and colour, on the new points and
// without label. The counts grow by what was added.
void copyObjectBy(Scene& scene, const ObjectCounters& object, double dx, double dy, double dz);

} // namespace kuvix::editor
