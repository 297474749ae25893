#pragma once
#include "core/render/draw_pass.h"
#include "core/model/scene.h"
#include "core/settings/settings.h"
#include "core/model/view_params.h"

namespace kuvix {

// The drawing state the view window sets up when it opens: the eye angle from the stereo
// bit, showPlanes from the planes bit and the scene's planes, the drawing angles from the
// degree fields, and the factors that must not be 0 when drawing starts.
void enterViewState(const Settings& settings, Scene& scene, ViewParams& view);

// The label size and shade factors, which must not be 0 when drawing starts: 1 and 8 in
// place of 0.
void setUsableDrawingFactors(ViewParams& view);

// The drawing angles alpha, beta and gamma in radians from the degree fields.
void drawingAnglesFromDegrees(ViewParams& view);

// The two angles the view window derives from the mouse at client position (x, y) of a
// width x height client area: gamma = 2 pi (W - x) / W, alpha = 2 pi (H - y) / H.
void anglesFromMouse(ViewParams& view, int x, int y, int width, int height);

// What drawScene draws with under these settings: the option bits, the colours in effect
// and the scene's extent.
RenderSettings renderSettingsFor(const Settings& settings, const Scene& scene);

} // namespace kuvix
