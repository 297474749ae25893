#pragma once
// One line entry as a polyline: what both the line pass and the plane pass draw of a line,
// so that neither file of the passes calls back into the other.
#include "core/render/draw_pass.h"
#include "core/model/scene.h"
#include "platform/gdi/canvas.h"

#include <cstdint>

namespace kuvix {

// Draws entry `line` as connected segments from its point 1 (so the first step goes from
// point 1 to itself). A segment is drawn when both of its ends lie in the extended window
// and its end point is deeper than the penetration depth. Uses the canvas colour and pen
// and the pass's projections (context.screen).
void drawPolyline(gdi::Canvas& canvas, const Scene& scene, std::int32_t line, const PassContext& context);

} // namespace kuvix
