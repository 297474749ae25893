/*
 * Turns sideways mouse travel into an angle, that angle into the number the dial gives, and an
 * angle into the outline to draw. The functions keep no state, so the start position must be
 * passed in each time.
 */
#include "editor/windowless/angle_dial.h"

#include <cmath>
#include <numbers>

namespace kuvix::editor {

double dialAngle(double mouseX, double startX, int width)
{
    // On a sheet 800 wide, started at 400, mouse x 300 gives 900 / 800 * 720 = 810 degrees, which
    // dialResult turns into 91.
    const double w = width >= 1 ? width : 1;
    return (w - mouseX + startX) / w * 720;
}

int dialResult(double mouseX, double startX, int width)
{
    // The remainder of the integer division keeps the sign of the dividend.
    return int(std::lround(dialAngle(mouseX, startX, width)) % 360) + 1;
}

DialDrawing dialDrawing(const Frame& frame, double degrees)
{
    const double radians = degrees * std::numbers::pi / 180;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const SheetXY centre = frame.centre();
    const auto turned = [&](double x, double y) {
        return SheetXY{centre.x + c * (x - centre.x) - s * (y - centre.y), centre.y + c * (y - centre.y) + s * (x - centre.x)};
    };
    DialDrawing drawing;
    drawing.corners = {turned(frame.x1, frame.y1), turned(frame.x2, frame.y1), turned(frame.x2, frame.y2),
                       turned(frame.x1, frame.y2)};
    drawing.centre = centre;
    // Corners 0 and 1 must stay the top side.
    drawing.focus = {(drawing.corners[0].x + drawing.corners[1].x) / 2, (drawing.corners[0].y + drawing.corners[1].y) / 2};
    return drawing;
}

} // namespace kuvix::editor
