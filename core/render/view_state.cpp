/*
 * Fills drawing fields of the caller's ViewParams and Scene in place, from the settings, the
 * degree fields or the mouse, and bundles the renderer's inputs.
 */
#include "core/render/view_state.h"

#include "core/model/angles.h"

namespace kuvix {

void enterViewState(const Settings& settings, Scene& scene, ViewParams& view)
{
    view.eyeAngle = settings.has(option::stereo) ? stereoEyeAngle : 0;
    scene.showPlanes = settings.has(option::planes) && scene.planeCount > 0;
    setUsableDrawingFactors(view);
    drawingAnglesFromDegrees(view);
}

void setUsableDrawingFactors(ViewParams& view)
{
    if (view.textSizeFactor == 0)
        view.textSizeFactor = 1;
    if (view.shadeFactor == 0)
        view.shadeFactor = 8;
}

void drawingAnglesFromDegrees(ViewParams& view)
{
    view.alpha = radiansFromDegrees(view.alphaDeg);
    view.beta = radiansFromDegrees(view.betaDeg);
    view.gamma = radiansFromDegrees(view.gammaDeg);
}

void anglesFromMouse(ViewParams& view, int x, int y, int width, int height)
{
    // The degree fields stay unchanged, so a later drawingAnglesFromDegrees overwrites these
    // angles. Width and height must not be 0; x = 100 of 400 gives 1.5 pi.
    view.gamma = twoPi * double(width - x) / width;
    view.alpha = twoPi * double(height - y) / height;
}

RenderSettings renderSettingsFor(const Settings& settings, const Scene& scene)
{
    return RenderSettings{settings.optionFlags, coloursInEffect(settings), sceneExtent(scene)};
}

} // namespace kuvix
