#pragma once
#include "core/draw_pass.h"
#include "core/plane_sort.h"
#include "core/scene.h"
#include "core/view_params.h"
#include "platform/gdi/canvas.h"

#include <vector>

namespace kuvix {

// Storage a frame needs beyond the scene's own tables, kept by whoever draws frames so
// that drawing allocates nothing once the largest plane has been seen.
struct RenderScratch {
    std::vector<gdi::Point> vertices;
    std::vector<ScreenPoint> screen;
    std::vector<double> depths;       // by point number, for frames that show planes
    std::vector<std::int32_t> marked; // points with a disc or a label to look at
    std::vector<gdi::LineSegment> segments;
    PlaneSortScratch sort;
};

// Draws one frame of the scene onto the canvas: mono when view.eyeAngle is 0, otherwise the
// left and the right eye's picture combined by OR (black background) or AND (white). The
// points are only read; the projections go to the scratch tables and, when planes are
// shown, the depth order to the scene's sort table.
void drawScene(gdi::Canvas& canvas, Scene& scene, ViewParams& view, const RenderSettings& settings,
               RenderScratch& scratch);

// The same for a single picture (an export), with scratch of its own.
void drawScene(gdi::Canvas& canvas, Scene& scene, ViewParams& view, const RenderSettings& settings);

// Draws entry `line` as connected segments from its point 1 (so the first step goes from
// point 1 to itself). A segment is drawn when both of its ends lie in the extended window
// and its end point is deeper than the penetration depth. Uses the canvas colour and pen
// and the pass's projections (context.screen).
void drawPolyline(gdi::Canvas& canvas, const Scene& scene, std::int32_t line, const PassContext& context);

} // namespace kuvix
