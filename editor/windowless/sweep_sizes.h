#pragma once
// The sizes the tables are grown to before a sweep or copy of the marked lines. Held
// against the limits of the 3DL reader (passedLimit, core/table_limits.h) they let an
// answer of a billion steps be refused with a message before anything is moved or grown.
//
// The sizes follow the operations' own rules (the current counts and capacities plus what
// the operation adds) with two corrections: a rotation sweep's connecting polylines have
// n + 1 points, so an entry must allow that many; and the line tables are never smaller
// than what the sweep stores at its fullest. The marked object is counted where it lies,
// so the sizes are the same before and after it is moved behind the rest of the scene.
#include "core/model/scene.h"
#include "core/model/table_limits.h"

#include <cstdint>

namespace kuvix::editor {

// The object the marks make: the marked points, and the entries whose points are all
// marked (entries without points included).
struct MarkedObject {
    std::int64_t points = 0;
    std::int64_t lines = 0;
    std::int64_t pointNumbers = 0; // the counts of those entries together
    std::int64_t segments = 0;     // their segments: a count less one, at least 0
};
MarkedObject countMarked(const Scene& scene);

enum class TemplateKind { Polyline, Plane };

// DRAG (plane template: the planes along every segment) by an offset.
TableSizes dragSizes(const Scene& scene, const MarkedObject& object, TemplateKind kind);
// ROTATE by `angle` degrees in `steps` steps (steps >= 1).
TableSizes rotateSizes(const Scene& scene, const MarkedObject& object, double angle, std::int64_t steps,
                       TemplateKind kind);
// Copy and turn with `copies` turned copies (the answer plus 1, at least 1).
TableSizes copyAndTurnSizes(const Scene& scene, const MarkedObject& object, std::int64_t copies);
// Copy by an offset.
TableSizes copySizes(const Scene& scene, const MarkedObject& object);

} // namespace kuvix::editor
