#pragma once
// What the framed operations do to the coordinates of the marked points (mark 99, see
// framed_selection.h). The marks stay: the operation clears them all when it ends.
#include "core/model/scene.h"
#include "editor/windowless/frame.h"

#include <random>

namespace kuvix::editor {

// Every marked point moved by the offset in model units.
void moveMarked(Scene& scene, double dx, double dy, double dz);

// Every point of the scene moved by (dx, dy): the turning centre's shift to the origin and
// back.
void shiftAllPoints(Scene& scene, double dx, double dy);

// Every marked point turned about the model position `centre` by `degrees`, clockwise on
// the sheet (the sense of the angle dial); z stays.
void turnMarked(Scene& scene, SheetXY centre, double degrees);

// The marked points mapped from the frame `from` onto the frame `to` (both ordered, in
// pixels), each direction scaled on its own: x' = X(x3) + (x - X(x1)) (x4 - x3) / (x2 - x1),
// y alike, with fromCorner = (X(x1), Y(y1)) and toCorner = (X(x3), Y(y3)) the model
// positions of the frames' top-left corners. A first frame of no width or no height, or a
// second frame that was never pressed, leaves the points as they are.
enum class ScaleResult { Scaled, Unchanged };
ScaleResult scaleMarked(Scene& scene, const Frame& from, const Frame& to, SheetXY fromCorner, SheetXY toCorner);

// Every marked point shifted at random by at most half of 5 % of the marked points' extent
// along each axis, either way, in steps of 1/10000: one uniform number in [0, 1) from
// `random` for x, y and z of each point in turn.
void shiftMarkedAtRandom(Scene& scene, std::mt19937& random);

} // namespace kuvix::editor
