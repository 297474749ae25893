#pragma once
#include "platform/gdi/span.h"

#include <vector>

namespace kuvix::gdi {

// The pixels of the ellipse inscribed in the rectangle from (left, top) to (right,
// bottom), right and bottom exclusive: pixel (x, y) is inside when its centre
// (x + 0.5, y + 0.5) lies in the ellipse through the rectangle's edges. The shape is
// therefore symmetric in both axes, and a square of odd side 2r + 1 gives a disc centred
// on a pixel, as point discs need. The corners may be swapped.
//
// The row span of row y, empty (x0 == x1) when the row misses the ellipse.
Span ellipseRow(int left, int top, int right, int bottom, int y);

// Splits the ellipse, clipped, into what the pen paints (`outline`: the pixels within
// outlineWidth of the edge, i.e. all but the 4-connected interior of the ellipse shrunk
// by outlineWidth - 1 on every side) and what the brush paints (`fill`: the rest).
// outlineWidth 0 puts everything into `fill`. Both are cleared first; rows ascend.
void scanEllipse(int left, int top, int right, int bottom, int outlineWidth, ClipRect clip,
                 std::vector<Span>& fill, std::vector<Span>& outline);

} // namespace kuvix::gdi
