#pragma once
// Turns of the whole scene about the model origin.
#include "core/model/scene.h"
#include "core/text/transforms.h"
#include "core/model/view_params.h"

namespace kuvix::editor {

enum class Sense { Clockwise, Counterclockwise };

// The quarter turns of the View menu: exact swaps of coordinates.
void turnQuarter(Scene& scene, Axis axis, Sense sense);

// A turn by an angle in degrees about one axis, with the program's one rotation.
void turnByDegrees(Scene& scene, ViewParams& view, Axis axis, double degrees);

// Every point seen from the side for choosing the standard depth, and back.
void turnToSideView(Scene& scene);
void turnBackFromSideView(Scene& scene);

// Turns the object so that the viewer's present orientation becomes its default one: the
// drawing angles alpha (vertical mouse motion), beta and gamma (horizontal) are taken over
// and become pi / 2, pi and 0, the view's degree angles 0.
void transferView(Scene& scene, ViewParams& view);

} // namespace kuvix::editor
