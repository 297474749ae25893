/*
 * Forwards each drawing call to a raster canvas after multiplying its coordinates by a fixed
 * factor. Settings are stored twice, unscaled in this canvas so that state() answers in the
 * caller's units, and in the target, where pen widths and font sizes are converted first. Sizes
 * read back from the target are divided by the factor again.
 */
#include "platform/gdi/scaled_canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kuvix::gdi {

ScaledCanvas::ScaledCanvas(RasterCanvas& target, double scale) : target(target), factor(scale)
{
    drawingState = target.state();
}

int ScaledCanvas::scaled(int value) const
{
    // Halves round away from zero: at 1.5 a 3 becomes 5. Positions are rounded rather than
    // lengths, so shapes that share a coordinate still meet, while equal widths may differ by a
    // pixel: 0 to 1 becomes 0 to 2, but 1 to 2 becomes 2 to 3.
    return int(std::lround(value * factor));
}

Point ScaledCanvas::scaled(Point point) const
{
    return {scaled(point.x), scaled(point.y)};
}

int ScaledCanvas::width() const
{
    return int(std::lround(target.width() / factor));
}

int ScaledCanvas::height() const
{
    return int(std::lround(target.height() / factor));
}

void ScaledCanvas::setRasterMode(RasterMode mode)
{
    Canvas::setRasterMode(mode);
    target.setRasterMode(mode);
}

void ScaledCanvas::setBackgroundMode(BackgroundMode mode)
{
    Canvas::setBackgroundMode(mode);
    target.setBackgroundMode(mode);
}

void ScaledCanvas::setForeground(Colour colour)
{
    Canvas::setForeground(colour);
    target.setForeground(colour);
}

void ScaledCanvas::setBackground(Colour colour)
{
    Canvas::setBackground(colour);
    target.setBackground(colour);
}

void ScaledCanvas::setPen(PenStyle style, int width)
{
    Canvas::setPen(style, width);
    // The product is cut down, not rounded: at 1.5 a pen of 3 becomes 4 and a pen of 1 stays 1.
    target.setPen(style, std::max(1, int(width * factor)));
}

void ScaledCanvas::setSolidBrush(Colour colour)
{
    Canvas::setSolidBrush(colour);
    target.setSolidBrush(colour);
}

void ScaledCanvas::setPatternBrush(const Pattern& pattern)
{
    Canvas::setPatternBrush(pattern);
    target.setPatternBrush(pattern);
}

void ScaledCanvas::setNullBrush()
{
    Canvas::setNullBrush();
    target.setNullBrush();
}

void ScaledCanvas::setFont(std::string_view face, int size, int width)
{
    Canvas::setFont(face, size, width);
    // Zero is passed on untouched because a size of 0 selects the system font; the lower limit of
    // 1 keeps a small size from rounding into that meaning.
    target.setFont(face, size == 0 ? 0 : std::max(1, scaled(size)), width == 0 ? 0 : std::max(1, scaled(width)));
}

void ScaledCanvas::moveTo(int x, int y)
{
    Canvas::moveTo(x, y);
    target.moveTo(scaled(x), scaled(y));
}

void ScaledCanvas::lineTo(int x, int y)
{
    // The target draws from its own position, so both positions have to advance with each line.
    drawingState.position = {x, y};
    target.lineTo(scaled(x), scaled(y));
}

void ScaledCanvas::polygon(std::span<const Point> vertices)
{
    std::vector<Point> device(vertices.size());
    std::transform(vertices.begin(), vertices.end(), device.begin(), [this](Point p) { return scaled(p); });
    target.polygon(device);
}

void ScaledCanvas::ellipse(int left, int top, int right, int bottom)
{
    target.ellipse(scaled(left), scaled(top), scaled(right), scaled(bottom));
}

void ScaledCanvas::rectangle(int left, int top, int right, int bottom)
{
    target.rectangle(scaled(left), scaled(top), scaled(right), scaled(bottom));
}

void ScaledCanvas::textOut(int x, int y, std::string_view text)
{
    target.textOut(scaled(x), scaled(y), text);
}

void ScaledCanvas::clear(ClearColour colour)
{
    target.clear(colour);
}

Point ScaledCanvas::textExtent(std::string_view text)
{
    const Point device = target.textExtent(text);
    // 100 device pixels at 1.5 are reported as 67.
    return {int(std::ceil(device.x / factor)), int(std::ceil(device.y / factor))};
}

} // namespace kuvix::gdi
