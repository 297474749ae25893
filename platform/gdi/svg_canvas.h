#pragma once
#include "platform/gdi/canvas.h"
#include "platform/gdi/raster_canvas.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kuvix::gdi {

// A canvas that records what is drawn on it as an SVG drawing of width x height pixels,
// for keeping a view as vector graphics that browsers and drawing programs open. Every
// primitive becomes one element, in the order it was drawn and in the colours the
// metafile canvas records: runs of LineTo from one position to the next in one pen become
// one polyline, planes polygons filled by the even-odd rule, discs ellipses, texts text
// elements in the face and cell height selected (measured with the suite's own glyphs, so
// a text takes the width it takes in the bitmap).
//
// Pens run through pixel centres, so a one-pixel pen covers the pixels the bitmap paints;
// areas without an outline run from pixel corner to corner, covering the pixels GDI fills.
// The raster modes of the anaglyph map to blend modes: OR of the two eye colours on black
// to "screen", AND on white to "darken", XOR to "difference". Where one of two channels is
// 0 (or, for AND, where they are equal) these give the bitmap's colour exactly; where both
// eyes light one channel (red/green glasses on black: green 32 and 64) "screen" gives 88
// for the OR's 96.
class SvgCanvas final : public Canvas {
public:
    SvgCanvas(int width, int height, ColourDepth depth = ColourDepth::TrueColour);

    int width() const override { return canvasWidth; }
    int height() const override { return canvasHeight; }
    ColourDepth colourDepth() const override { return depth; }

    void lineTo(int x, int y) override;
    void polygon(std::span<const Point> vertices) override;
    void ellipse(int left, int top, int right, int bottom) override;
    void rectangle(int left, int top, int right, int bottom) override;
    void textOut(int x, int y, std::string_view text) override;
    void clear(ClearColour colour) override;

    // The complete drawing.
    std::string text() const;

    // Writes `text()` to path all or nothing. Returns a description of the failure (the
    // file name and the system's reason), or nothing when the file was written.
    [[nodiscard]] std::optional<std::string> save(const std::filesystem::path& path) const;

private:
    // The stroke and blend attributes of the current pen and raster mode, or empty when the
    // pen draws nothing.
    std::string strokeAttributes() const;
    std::string fillAttributes();
    std::string blendAttribute() const;
    // The element of the polyline being collected; flushPath writes it and starts anew.
    std::string pathText() const;
    void flushPath();

    int canvasWidth = 0;
    int canvasHeight = 0;
    ColourDepth depth = ColourDepth::TrueColour;
    std::string definitions; // the pattern brushes, each once
    std::vector<Pattern> patternsDefined;
    std::vector<std::pair<Colour, Colour>> patternColours;
    std::string body;
    // The polyline being collected: its points, and the attributes it was started with.
    std::vector<Point> path;
    std::string pathAttributes;
    RasterCanvas measure{1, 1}; // measures texts with the glyphs the bitmap draws
};

} // namespace kuvix::gdi
