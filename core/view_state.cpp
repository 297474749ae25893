/*
 * Derives the drawing state from the settings, the scene and the mouse; it fills the radian angles
 * but leaves view.rotation to the setters in core/view_params.cpp.
 */
#include "core/view_state.h"

namespace kuvix {

namespace {
constexpr double pi = 3.141592653589793;
constexpr double twoPi = 6.283185307179586;
} // namespace

void enterViewState(const Settings& settings, Scene& scene, ViewParams& view)
{
    view.eyeAngle = settings.has(option::stereo) ? stereoEyeAngle : 0;
    scene.showPlanes = settings.has(option::planes) && scene.planeCount > 0;
    if (view.textSizeFactor == 0)
        view.textSizeFactor = 1;
    if (view.shadeFactor == 0)
        view.shadeFactor = 8;
    view.alpha = view.alphaDeg * pi / 180;
    view.beta = view.betaDeg * pi / 180;
    view.gamma = view.gammaDeg * pi / 180;
}

void anglesFromMouse(ViewParams& view, int x, int y, int width, int height)
{
    // At x = 200 of width 800 gamma becomes 2 pi * 600 / 800 = 1.5 pi; beta stays as it was.
    view.gamma = twoPi * double(width - x) / width;
    view.alpha = twoPi * double(height - y) / height;
}

RenderSettings renderSettingsFor(const Settings& settings, const Scene& scene)
{
    return RenderSettings{settings.optionFlags, coloursInEffect(settings), sceneExtent(scene)};
}

} // namespace kuvix
