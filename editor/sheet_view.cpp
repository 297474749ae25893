#include "editor/sheet_view.h"

#include <algorithm>
#include <cmath>

namespace kuvix::editor {

namespace {

// Positions and ranges are whole model units, truncated toward zero. An object far out
// (coordinates of 1e20 are read as they are) would leave the 64 bits; it is held at a
// bound instead, where the view is of no use but nothing overflows.
constexpr double largestPosition = 4.0e18;

std::int64_t truncated(double value)
{
    if (!(value == value))
        return 0;
    return std::int64_t(std::clamp(value, -largestPosition, largestPosition));
}

} // namespace

SheetPoint pixelToModel(const SheetView& view, SheetPoint pixel, int width)
{
    const double w = width > 0 ? width : 1;
    return {pixel.x / w * view.span + double(view.hpos) - double(view.hmax) / 2,
            double(view.vmax) / 2 - (pixel.y / w * view.span + double(view.vpos))};
}

SheetPoint modelToPixel(const SheetView& view, SheetPoint model, int width)
{
    return {(model.x + double(view.hmax) / 2 - double(view.hpos)) / view.span * width,
            (double(view.vmax) / 2 - model.y - double(view.vpos)) / view.span * width};
}

void fitToPoints(SheetView& view, const Scene& scene)
{
    if (scene.pointCount < 1)
        return;
    const Point3& first = scene.points[1];
    double low[3] = {first.x, first.y, first.z};
    double high[3] = {first.x, first.y, first.z};
    for (std::int32_t i = 2; i <= scene.pointCount; ++i) {
        const Point3& point = scene.points[std::size_t(i)];
        const double values[3] = {point.x, point.y, point.z};
        for (int a = 0; a < 3; ++a) {
            low[a] = std::min(low[a], values[a]);
            high[a] = std::max(high[a], values[a]);
        }
    }
    double largest = 0;
    for (int a = 0; a < 3; ++a)
        largest = std::max({largest, std::fabs(low[a]), std::fabs(high[a])});
    // All points at the origin would give a span of 0 and divide every pixel by it.
    if (largest > 0)
        view.span = 3 * largest;
}

void resetView(SheetView& view)
{
    const double span = view.span;
    view.vmax = truncated(1.25 * span);
    view.vpos = std::clamp<std::int64_t>(truncated(span / 3.5), 0, view.vmax);
    view.hmax = truncated(1.25 * span);
    view.hpos = std::clamp<std::int64_t>(truncated(span / 8), 0, view.hmax);
    view.gridBase = (1.25 * span / 50) / std::max(1.0, std::floor(1.25 * span / span));
    view.gridX = view.gridY = view.gridBase;
}

bool zoomToFrame(SheetView& view, SheetPoint corner1, SheetPoint corner2, int width)
{
    if (corner1.x == corner2.x || corner1.y == corner2.y || width <= 0)
        return false;
    const double left = std::min(corner1.x, corner2.x), right = std::max(corner1.x, corner2.x);
    const double top = std::min(corner1.y, corner2.y), bottom = std::max(corner1.y, corner2.y);
    const double scale = view.span / width;
    const double x1 = left * scale + double(view.hpos), x2 = right * scale + double(view.hpos);
    const double y1 = top * scale + double(view.vpos), y2 = bottom * scale + double(view.vpos);
    view.span = std::max(x2 - x1, y2 - y1);
    view.hpos = truncated(x1);
    view.vpos = truncated(y1);
    // A frame wider or higher than the range would give floor(...) = 0: keep the reset's grid.
    view.gridX = view.gridY = view.gridBase / std::max(1.0, std::floor(double(view.hmax) / view.span));
    return true;
}

SheetPoint snapToGrid(const SheetView& view, SheetPoint pixel, int width)
{
    SheetPoint model = pixelToModel(view, pixel, width);
    model.x = std::floor(model.x / view.gridX + 0.5) * view.gridX;
    model.y = -std::floor(-model.y / view.gridY + 0.5) * view.gridY;
    return modelToPixel(view, model, width);
}

void scrollView(SheetView& view, ScrollAxis axis, ScrollStep step, std::int64_t thumb)
{
    std::int64_t& position = axis == ScrollAxis::Horizontal ? view.hpos : view.vpos;
    const std::int64_t maximum = axis == ScrollAxis::Horizontal ? view.hmax : view.vmax;
    double moved = double(position);
    switch (step) {
    case ScrollStep::LineBack: moved -= view.span / 8; break;
    case ScrollStep::LineForward: moved += view.span / 8; break;
    case ScrollStep::PageBack: moved -= view.span; break;
    case ScrollStep::PageForward: moved += view.span; break;
    case ScrollStep::Thumb: moved = double(thumb); break;
    }
    position = std::clamp<std::int64_t>(truncated(moved), 0, maximum);
}

namespace {
constexpr std::int64_t largestBarValue = 32767;
}

// Scaled in doubles: the product of a large position and the bar's range would not fit in
// 64 bits.
int scrollBarValue(std::int64_t value, std::int64_t maximum)
{
    if (maximum <= largestBarValue)
        return int(value);
    return int(std::clamp(std::round(double(value) / double(maximum) * largestBarValue), 0.0, double(largestBarValue)));
}

std::int64_t fromScrollBarValue(int shown, std::int64_t maximum)
{
    if (maximum <= largestBarValue)
        return shown;
    return std::clamp<std::int64_t>(truncated(double(shown) / largestBarValue * double(maximum)), 0, maximum);
}

} // namespace kuvix::editor
