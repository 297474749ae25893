#pragma once
// The sheet looks down the z axis: model x to the right, model y upwards. Pixels are square:
// both axes are scaled by the client width W. Positions stay doubles until they are drawn.
#include "editor/editor_state.h"

namespace kuvix::editor {

struct SheetPoint {
    double x = 0;
    double y = 0;
};

// Client pixels to model x, y, and back.
SheetPoint pixelToModel(const SheetView& view, SheetPoint pixel, int width);
SheetPoint modelToPixel(const SheetView& view, SheetPoint model, int width);

// span = 3 x the largest absolute value among the extremes of x, y and z of all points. A
// scene without points keeps its span.
void fitToPoints(SheetView& view, const Scene& scene);

// Positions, ranges and grid from the span: the view returns to the region of the origin.
void resetView(SheetView& view);

// Zoom to the frame between two pixel corners. Does nothing for a frame of zero width or
// height; returns whether it zoomed. The grid never becomes finer than the reset's, however
// wide the frame.
bool zoomToFrame(SheetView& view, SheetPoint corner1, SheetPoint corner2, int width);

// The nearest grid point of a pixel position, as a pixel position (ties in x go to the
// larger value, ties in y to the smaller one).
SheetPoint snapToGrid(const SheetView& view, SheetPoint pixel, int width);

enum class ScrollAxis { Horizontal, Vertical };
enum class ScrollStep { LineBack, LineForward, PageBack, PageForward, Thumb };
// Moves a position by a step (line: span / 8, page: span, thumb: to the thumb's value) and
// keeps it within 0 .. the range maximum.
void scrollView(SheetView& view, ScrollAxis axis, ScrollStep step, std::int64_t thumb = 0);

// The values the scroll bars show: 16 bits at most, so larger ones are scaled down.
int scrollBarValue(std::int64_t value, std::int64_t maximum);
std::int64_t fromScrollBarValue(int shown, std::int64_t maximum);

} // namespace kuvix::editor
