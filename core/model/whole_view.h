#pragma once
// Framing a scene whole for a picture made without a person to fly to it (kuvtool render
// --fit, the desktop's thumbnails).
#include "core/model/scene.h"
#include "core/model/view_params.h"

namespace kuvix {

// Places the camera so that every point of the scene, turned by the drawing angles as the
// frame will turn it, lies inside the middle nine tenths of a buffer of the given size and
// in front of the penetration depth: the shifts centre the turned points, and the distance
// is the least at which the perspective image of the farthest-out point still fits. The
// angles, the focal length and the object size stay as they are, so a saved view keeps its
// direction. Where fitView fills the buffer with the unturned x-y extent around the origin,
// this frames what the picture will show, wherever the object stands. A scene without
// points, or a view whose focal length or object size is not positive, gets fitView.
void fitViewWhole(ViewParams& view, const Scene& scene, int bufferWidth, int bufferHeight);

} // namespace kuvix
