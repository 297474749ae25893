/*
 * Plain arithmetic on frames: ordering two corners, placing an outline around the mouse, and
 * moving a frame's centre by shifting one side per axis.
 */
#include "editor/windowless/frame.h"

#include <algorithm>
#include <cmath>

namespace kuvix::editor {

Frame orderedFrame(SheetXY press, SheetXY release)
{
    return {std::min(press.x, release.x), std::min(press.y, release.y), std::max(press.x, release.x),
            std::max(press.y, release.y)};
}

PixelRect outlineAround(const Frame& frame, int mouseX, int mouseY)
{
    // A width of 100.6 rounds to 101 and halves to 50, so the outline spans 100 pixels.
    const int halfWidth = int(std::lround(frame.width())) / 2;
    const int halfHeight = int(std::lround(frame.height())) / 2;
    return {mouseX - halfWidth, mouseY - halfHeight, mouseX + halfWidth, mouseY + halfHeight};
}

PixelOffset offsetFromCentre(const Frame& frame, int mouseX, int mouseY)
{
    const SheetXY centre = frame.centre();
    return {mouseX - int(std::lround(centre.x)), mouseY - int(std::lround(centre.y))};
}

Frame centredOn(const Frame& frame, SheetXY centre)
{
    Frame result = frame;
    const SheetXY middle = frame.centre();
    // For sides 10 and 30, a centre at 25 moves x1 to 20; a centre at 40 moves it to 50, past x2.
    if (centre.x >= middle.x)
        result.x1 = 2 * centre.x - frame.x2;
    else
        result.x2 = 2 * centre.x - frame.x1;
    if (centre.y >= middle.y)
        result.y1 = 2 * centre.y - frame.y2;
    else
        result.y2 = 2 * centre.y - frame.y1;
    return result;
}

} // namespace kuvix::editor
