#pragma once
// The angle dial: the user turns an outline of the frame about its centre by moving the
// mouse left and right from where the pointer was put. One sheet width of travel is two
// full turns.
#include "editor/windowless/frame.h"

#include <array>

namespace kuvix::editor {

// The dial's angle in degrees for mouse x `mouseX`, the pointer having started at `startX`
// on a sheet `width` pixels wide: 720 where it started, growing to the left, shrinking to
// the right. A sheet narrower than a pixel counts as one pixel wide.
double dialAngle(double mouseX, double startX, int width);

// What the dial gives when the button is released at `mouseX`: the angle rounded to the
// nearest whole degree, taken modulo 360 with the sign of the angle, plus 1. So 1 where it
// started, 1 to 360 unless the pointer went right by more than the sheet's width.
int dialResult(double mouseX, double startX, int width);

// The drawing for an angle: the frame's corners (x1, y1), (x2, y1), (x2, y2), (x1, y2)
// turned about the frame's centre, and the focus from the centre to the middle of the
// turned top side. Pixel y grows downwards, so a positive angle turns it clockwise on the
// screen.
struct DialDrawing {
    std::array<SheetXY, 4> corners;
    SheetXY centre;
    SheetXY focus;
};
DialDrawing dialDrawing(const Frame& frame, double degrees);

} // namespace kuvix::editor
