#pragma once
#include "core/draw_pass.h"
#include "core/scene.h"
#include "core/view_params.h"
#include "platform/gdi/canvas.h"

#include <array>
#include <optional>
#include <vector>

namespace kuvix {

// The shading ramp: pattern k has 8 k set bits (painted in the background colour), so
// pattern 0 is the plain foreground and pattern 8 the plain background. Pattern 1 also
// fills point discs.
extern const std::array<gdi::Pattern, 9> shadingPatterns;

// The shade of a plane from its first three points as the pass projected them (its screen
// and depth tables): 0 seen edge-on up to 8 facing the viewer. Empty when the three points
// give no normal (the caller keeps the previous value).
std::optional<double> planeShade(const Scene& scene, std::int32_t line, const ViewParams& view,
                                 const PassContext& context);

// The colours and pattern one plane is filled with.
struct PlaneFill {
    Colour foreground;
    Colour background;
    int pattern = 0;
};

// The fill of plane `line` in this pass; shade is the plane's shade, or nothing when
// shading is off.
PlaneFill planeFill(const LineEntry& plane, const PassContext& context, std::optional<double> shade,
                    bool highlighted);

// All entries in the order of the sort table, the farthest (largest key) first: planes
// filled and shaded, polylines as in the plain drawing. `vertices` is the caller's scratch.
void drawElements(gdi::Canvas& canvas, const Scene& scene, const ViewParams& view, const PassContext& context,
                  std::vector<gdi::Point>& vertices);

} // namespace kuvix
