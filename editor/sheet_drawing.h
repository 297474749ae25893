#pragma once
// The drawing of the sheet: background, stencil picture, axes, grid, points with their
// labels, and the lines, every segment clipped to the client area.
#include "editor/editor_state.h"
#include "editor/sheet_view.h"

#include <optional>
#include <string_view>
#include <utility>

namespace kuvix::gdi {
class Canvas;
}

namespace kuvix::editor {

inline constexpr gdi::Colour sheetRed{255, 0, 0};
inline constexpr gdi::Colour sheetBlue{0, 0, 255};
inline constexpr gdi::Colour sheetGreen{0, 255, 0};
inline constexpr gdi::Colour sheetGrey{192, 192, 192};

// The colour lines and axes are drawn in: white on the black sheet, black on the white one.
gdi::Colour drawingColour(const EditorState& state);

// Draws the whole sheet on the canvas, whose size is the client area.
void drawSheet(gdi::RasterCanvas& canvas, const Scene& scene, const EditorState& state);

// A segment between two pixel positions clipped to 0 .. width, 0 .. height; nothing when
// it does not cross the client area as the clipping rule finds it.
std::optional<std::pair<gdi::Point, gdi::Point>> clipSegment(SheetPoint from, SheetPoint to, int width, int height);

// Draws one clipped segment with the canvas's pen.
void drawClippedSegment(gdi::Canvas& canvas, SheetPoint from, SheetPoint to);

// The pixel position of point i.
SheetPoint pointPixel(const Scene& scene, const SheetView& view, std::int32_t i, int width);

// The text a point shows in the Text label mode and its colour; nothing when its label is
// not a text label.
struct PointText {
    std::string text;
    std::optional<gdi::Colour> colour; // none: the drawing colour
};
std::optional<PointText> pointText(std::string_view label, std::int32_t number);

} // namespace kuvix::editor
