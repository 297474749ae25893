/*
 * Paints the editor's sheet: background, axes and grid first, then the points with their labels,
 * and the lines last, so that later parts lie over earlier ones. Model positions become pixels
 * through the sheet view, with the client width as scale. They stay doubles until they are known
 * to lie on the client area and are truncated to whole pixels after that. Scene and state are only
 * read; points and lines are numbered from 1.
 */
#include "editor/sheet_drawing.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace kuvix::editor {

namespace {

// A pixel position inside the client area, as a drawn end: truncated toward zero.
bool inside(SheetPoint p, int width, int height)
{
    // Both borders count as inside, so an end that was clipped exactly onto width or height
    // passes. A coordinate that is no number fails the comparisons and counts as outside.
    return p.x >= 0 && p.x <= width && p.y >= 0 && p.y <= height;
}

// Call it only for positions that passed inside(): converting a double beyond the range of int is
// undefined.
gdi::Point drawn(SheetPoint p) { return {int(p.x), int(p.y)}; }

// The last point of the current line, which is drawn red.
std::int32_t lastOfCurrentLine(const Scene& scene)
{
    if (scene.lineCount < 1 || std::size_t(scene.lineCount) >= scene.lines.size())
        return 0;
    const std::int32_t count = scene.lines[std::size_t(scene.lineCount)].count;
    if (count < 1)
        return 0;
    return scene.pointOf(scene.lineCount, count);
}

void drawGrid(gdi::RasterCanvas& canvas, const SheetView& view, gdi::Colour colour)
{
    const int width = canvas.width();
    const int height = canvas.height();
    // The grid sizes are divisors further down, and the width is the scale of the mapping.
    if (view.gridX <= 0 || view.gridY <= 0 || width <= 0)
        return;
    // Only the intersections that fall on the client area, within the scroll area.
    const SheetPoint topLeft = pixelToModel(view, {0, 0}, width);
    const SheetPoint bottomRight = pixelToModel(view, {double(width), double(height)}, width);
    const double xLow = std::max(topLeft.x, -double(view.hmax) / 2);
    const double xHigh = std::min(bottomRight.x, double(view.hmax) / 2);
    // Model y grows upwards while pixel y grows downwards, so the lower bound comes from the
    // bottom corner.
    const double yLow = std::max(bottomRight.y, -double(view.vmax) / 2);
    const double yHigh = std::min(topLeft.y, double(view.vmax) / 2);
    // The steps are counted in whole numbers: zoomed in far, a grid number can be so large
    // that adding one no longer changes it as a double. The counts are bounded by the pixels:
    // a grid finer than a pixel sets no more pixels than there are.
    const double firstX = std::ceil(xLow / view.gridX);
    const double firstY = std::ceil(yLow / view.gridY);
    const double stepsX = std::floor(xHigh / view.gridX) - firstX;
    const double stepsY = std::floor(yHigh / view.gridY) - firstY;
    // Negative when no multiple falls in the range: from 5 to 15 with a grid of 20 the result is 0
    // - 1. Written as a negation so that a value that is no number returns too.
    if (!(stepsX >= 0) || !(stepsY >= 0))
        return;
    // Limited while still a double, since a huge step count would not fit the integer.
    const std::int64_t columns = std::int64_t(std::min(stepsX, double(width)));
    const std::int64_t rows = std::int64_t(std::min(stepsY, double(height)));
    for (std::int64_t i = 0; i <= columns; ++i) {
        // Multiplied afresh for each column instead of added up, so rounding errors do not grow
        // across the sheet.
        const double x = (firstX + double(i)) * view.gridX;
        for (std::int64_t j = 0; j <= rows; ++j) {
            const SheetPoint pixel = modelToPixel(view, {x, (firstY + double(j)) * view.gridY}, width);
            if (inside(pixel, width, height))
                canvas.setPixel(int(pixel.x), int(pixel.y), colour);
        }
    }
}

void drawAxes(gdi::Canvas& canvas, const SheetView& view, int width, int height)
{
    const SheetPoint origin = modelToPixel(view, {0, 0}, width);
    const double halfH = double(view.hmax) / 2;
    const double halfV = double(view.vmax) / 2;
    // Model zero lies in the middle of the scroll area. With hmax 1000, hpos 300 and span 400, the
    // middle 500 is between 300 and 700 and the axis is drawn; with hpos 600 it is left out.
    if (halfH > double(view.hpos) && halfH < double(view.hpos) + view.span) {
        canvas.moveTo(int(origin.x), 0);
        canvas.lineTo(int(origin.x), height);
    }
    if (halfV > double(view.vpos) && halfV < double(view.vpos) + view.span) {
        canvas.moveTo(0, int(origin.y));
        canvas.lineTo(width, int(origin.y));
    }
}

// A colour part from a label, held to 0 to 255: "300" gives 255 and "-5" gives 0. Text without a
// leading number, or a number too large for int, leaves value at 0.
int byteOf(std::string_view text)
{
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return std::clamp(value, 0, 255);
}

} // namespace

gdi::Colour drawingColour(const EditorState& state) { return state.blackSheet ? gdi::white : gdi::black; }

// Takes x and y and drops the depth. The index is not checked, so callers make sure that it is a
// point of the scene.
SheetPoint pointPixel(const Scene& scene, const SheetView& view, std::int32_t i, int width)
{
    const Point3& point = scene.points[std::size_t(i)];
    return modelToPixel(view, {point.x, point.y}, width);
}

// Reads "[TEXT/words]" or "[TEXT/red/green/blue/words]"; a label with another beginning gives no
// text. "[TEXT/255/0/0/Top]" shows Top in red, and "[TEXT/n]" on point 7 shows 7. Without a
// closing bracket the rest of the label counts.
std::optional<PointText> pointText(std::string_view label, std::int32_t number)
{
    constexpr std::string_view head = "[TEXT/";
    if (!label.starts_with(head))
        return std::nullopt;
    std::string_view text = label.substr(head.size());
    text = text.substr(0, text.find(']'));
    PointText shown;
    // One slash is enough to have three colour parts taken off the front; parts that are absent
    // read as 0. Slashes after the third stay in the text.
    if (text.find('/') != std::string_view::npos) {
        std::string_view fields[3];
        for (std::string_view& field : fields) {
            const std::size_t slash = text.find('/');
            field = text.substr(0, slash);
            text = slash == std::string_view::npos ? std::string_view() : text.substr(slash + 1);
        }
        shown.colour = gdi::Colour{std::uint8_t(byteOf(fields[0])), std::uint8_t(byteOf(fields[1])),
                                   std::uint8_t(byteOf(fields[2]))};
    }
    shown.text = text == "n" ? std::to_string(number) : std::string(text);
    return shown;
}

std::optional<std::pair<gdi::Point, gdi::Point>> clipSegment(SheetPoint from, SheetPoint to, int width, int height)
{
    // Copies, because from and to are moved in place below while the formulas need the ends as
    // they were.
    const SheetPoint a = from;
    const SheetPoint b = to;
    // Each end outside left or right moves along the segment onto that edge; then each end
    // that was above or below moves onto that edge instead. Both moves are worked out from
    // the ends as they were, so an end above and beyond the right edge lands where the
    // segment meets the top edge, and the segment is drawn only if that lies on the sheet.
    auto ontoColumn = [&](SheetPoint& p, double x) {
        // Without the test a vertical segment would divide by zero. Its outside end stays where it
        // is and is refused at the end.
        if (a.x != b.x)
            p = {x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)};
    };
    auto ontoRow = [&](SheetPoint& p, double y) {
        if (a.y != b.y)
            p = {a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y};
    };
    // On a sheet of 100 x 100, the end (-50, 20) of a segment to (50, 70) moves to x = 0, where y
    // is 20 + 50 * 50 / 100 = 45.
    for (auto [p, original] : {std::pair{&from, a}, std::pair{&to, b}}) {
        if (original.x < 0)
            ontoColumn(*p, 0);
        else if (original.x > width)
            ontoColumn(*p, width);
        if (original.y < 0)
            ontoRow(*p, 0);
        else if (original.y > height)
            ontoRow(*p, height);
    }
    if (!inside(from, width, height) || !inside(to, width, height))
        return std::nullopt;
    return std::pair{drawn(from), drawn(to)};
}

void drawClippedSegment(gdi::Canvas& canvas, SheetPoint from, SheetPoint to)
{
    if (const auto segment = clipSegment(from, to, canvas.width(), canvas.height())) {
        canvas.moveTo(segment->first.x, segment->first.y);
        canvas.lineTo(segment->second.x, segment->second.y);
    }
}

void drawSheet(gdi::RasterCanvas& canvas, const Scene& scene, const EditorState& state)
{
    const int width = canvas.width();
    const int height = canvas.height();
    const SheetView& view = state.view;
    const gdi::Colour ink = drawingColour(state);
    // Sets font, mode, pen and background anew, so the painting does not depend on what was last
    // drawn on this canvas.
    canvas.setFont("Arial", 10);
    canvas.setRasterMode(gdi::RasterMode::Copy);
    canvas.setPen(gdi::PenStyle::Solid, 1);
    canvas.setBackgroundMode(gdi::BackgroundMode::Transparent);
    canvas.clear(state.blackSheet ? gdi::ClearColour::Black : gdi::ClearColour::White);
    if (state.backgroundPicture)
        canvas.stretchFrom(*state.backgroundPicture, 0, 0, width, height);

    canvas.setForeground(ink);
    drawAxes(canvas, view, width, height);
    if (state.gridOn)
        drawGrid(canvas, view, ink);

    const std::int32_t red = lastOfCurrentLine(scene);
    // Unfilled circles leave the axes and the grid visible inside them.
    canvas.setNullBrush();
    for (std::int32_t i = 1; i <= scene.pointCount; ++i) {
        const SheetPoint pixel = pointPixel(scene, view, i, width);
        // An outside point loses its circle and its label, but segments leading to it are still
        // clipped and drawn below.
        if (!inside(pixel, width, height))
            continue;
        const gdi::Point at = drawn(pixel);
        if (state.labelMode == LabelMode::PointNumbers) {
            canvas.setForeground(i == red ? sheetRed : sheetGrey);
            canvas.textOut(at.x + 3, at.y + 3, std::to_string(i));
        } else if (state.labelMode == LabelMode::Text) {
            if (const auto text = pointText(scene.pointLabel(i), i)) {
                canvas.setForeground(text->colour.value_or(ink));
                canvas.textOut(at.x + 3, at.y + 3, text->text);
            }
        }
        canvas.setForeground(i == red ? sheetRed : sheetBlue);
        // Two pixels to either side of the point: for 50 the bounds are 48 and 53, the latter
        // excluded as is usual in GDI.
        canvas.ellipse(at.x - 2, at.y - 2, at.x + 3, at.y + 3);
    }

    for (std::int32_t k = 1; k <= scene.lineCount; ++k) {
        const LineEntry& entry = scene.lines[std::size_t(k)];
        // Only positions the entry has room for are its points.
        const std::int32_t count = std::min(entry.count, scene.lineRoom(k));
        const std::int32_t* points = scene.pointList(k);
        if (state.labelMode == LabelMode::LineNumbers) {
            canvas.setForeground(sheetGreen);
            for (std::int32_t j = 1; j <= count; ++j) {
                // A list can hold numbers that are no point of the scene; they are passed over
                // before pointPixel uses them as an index.
                if (points[j] < 1 || points[j] > scene.pointCount)
                    continue;
                const SheetPoint pixel = pointPixel(scene, view, points[j], width);
                if (inside(pixel, width, height))
                    canvas.textOut(int(pixel.x) + 3, int(pixel.y) + 3, std::to_string(k));
            }
        }
        // Comes before the plane test, so a highlighted plane shows red and thin instead of wide
        // in its own colour.
        if (k == state.highlightedLine) {
            canvas.setPen(gdi::PenStyle::Solid, 1);
            canvas.setForeground(sheetRed);
        } else if (entry.isPlane) {
            canvas.setPen(gdi::PenStyle::Solid, 2);
            canvas.setForeground(gdi::Colour{entry.red, entry.green, entry.blue});
        } else {
            canvas.setPen(gdi::PenStyle::Solid, 1);
            canvas.setForeground(sheetBlue);
        }
        // Joins neighbours in the list: four points give three segments, a single point gives
        // none, and no closing segment is added.
        for (std::int32_t j = 1; j < count; ++j) {
            // A number that is no point breaks the line on both sides of it: from 3, 0, 5, 6 only
            // the segment 5 to 6 remains.
            if (points[j] < 1 || points[j] > scene.pointCount || points[j + 1] < 1 || points[j + 1] > scene.pointCount)
                continue;
            drawClippedSegment(canvas, pointPixel(scene, view, points[j], width),
                               pointPixel(scene, view, points[j + 1], width));
        }
    }
    // The last line may have left a wide pen or its own colour, so both are set back for whatever
    // is drawn next.
    canvas.setPen(gdi::PenStyle::Solid, 1);
    canvas.setForeground(ink);
}

} // namespace kuvix::editor
