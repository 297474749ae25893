#pragma once
#include "core/draw_pass.h"
#include "core/scene.h"
#include "core/view_params.h"
#include "platform/gdi/canvas.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kuvix {

// The radius in pixels of the disc of a point of the given radius at the given depth.
int discRadius(double objectSize, double depth, double radius);

// The cell height of a label at the given depth: 34 pixels in the eye, 2 at eight scene
// extents and beyond.
int labelSize(double depth, double sceneExtent, double textSizeFactor);

// The text and colour of a point label "[TEXT/" [red "/" green "/" blue "/"] text "]" as a
// pass shows it. In mono the colour fields are read (white when there are none); in stereo
// they are skipped and the text takes the eye colour. The texts z, x, y and n stand for the
// point's depth (to the hundredth), screen position and number.
struct LabelText {
    std::string text;
    Colour colour = gdi::white;
};
LabelText labelText(const Projected& point, std::string_view label, std::int32_t number, Pass pass);

// True when a point label starts with the text label prefix.
inline bool isTextLabel(std::string_view label)
{
    return label.starts_with("[TEXT/");
}

// Projects points 1..pointCount exactly as projectPoint does, one after the other, and
// keeps each in the pass's tables (the depths only where the pass has a table for them). When `marked` is given it receives, in order, the numbers
// of the points that may show a disc or a text label (a positive radius, or a label long
// enough for the prefix when labels are shown); the others need no second look.
void projectPoints(const Scene& scene, const ViewParams& view, const PassContext& context,
                   std::vector<std::int32_t>* marked, bool labels);

// Projects every point in order and draws its disc and its text label. The pass has
// selected fill pattern 1 and the point colours.
void drawPoints(gdi::Canvas& canvas, const Scene& scene, const ViewParams& view, const PassContext& context);

} // namespace kuvix
