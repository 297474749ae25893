#pragma once
#include "platform/gdi/canvas.h"
#include "platform/gdi/line_scan.h"
#include "platform/gdi/polygon_scan.h"
#include "platform/gdi/span.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace kuvix::gdi {

class GlyphCache;
struct SizedFont;

// What GetTextMetrics reports of a font: its cell height and the width of its average
// character, in pixels.
struct TextMetrics {
    int height = 0;
    int averageCharWidth = 0;

    friend bool operator==(const TextMetrics&, const TextMetrics&) = default;
};

// A 32-bit framebuffer canvas (pixels 0xFFRRGGBB, rows top to bottom, no padding).
// Windows keep one as their retained surface; the view window draws every frame into one.
// A canvas created with ColourDepth::Palette256 reports a palette device, so the renderer
// takes its palette branches; its pixels are stored the same way, unreduced, since only
// the answer about the device matters to what is drawn (a bitmap file of such a canvas
// is written with 8 bits per pixel, see bmp_file.h).
//
// Copying a canvas copies its pixels and drawing state and shares its glyph cache.
class RasterCanvas final : public Canvas {
public:
    RasterCanvas(int width, int height, ColourDepth depth = ColourDepth::TrueColour);

    int width() const override { return canvasWidth; }
    int height() const override { return canvasHeight; }
    ColourDepth colourDepth() const override { return depth; }

    // Changes the size; the contents become white.
    void resize(int width, int height);

    // Whatever is written through the pointer counts as drawn in an unknown colour: the
    // canvas forgets what it knew of its pixels when it hands them out.
    Pixel* pixels()
    {
        forgetContents();
        return buffer.data();
    }
    const Pixel* pixels() const { return buffer.data(); }
    Pixel pixel(int x, int y) const { return buffer[std::size_t(y) * std::size_t(canvasWidth) + std::size_t(x)]; }
    Colour colourAt(int x, int y) const { return toColour(pixel(x, y)); }
    // Outside the canvas nothing happens.
    void setPixel(int x, int y, Colour colour);

    // BitBlt SRCCOPY of the whole source to (x, y), clipped to this canvas.
    void copyFrom(const RasterCanvas& source, int x, int y);
    // StretchBlt SRCCOPY of the whole source onto the rectangle (x, y, width, height),
    // clipped to this canvas: each target pixel takes the source pixel its centre falls on
    // (nearest pixel). An empty source or rectangle draws nothing.
    void stretchFrom(const RasterCanvas& source, int x, int y, int width, int height);

    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void lineSegments(std::span<const LineSegment> segments) override;
    void polygon(std::span<const Point> vertices) override;
    void ellipse(int left, int top, int right, int bottom) override;
    void rectangle(int left, int top, int right, int bottom) override;
    void textOut(int x, int y, std::string_view text) override;
    void clear(ClearColour colour) override;

    // The width textOut advances over and the cell height of the selected font
    // (GetTextExtent); 0 by 0 when the font cannot be found.
    Point textExtent(std::string_view text) override;
    // The selected font's metrics; 0 and 0 when the font cannot be found.
    TextMetrics textMetrics();

    // The glyph cache text is drawn from; a canvas makes its own when it first draws
    // text unless one was handed to it, so windows of one program can share theirs.
    void shareGlyphCache(std::shared_ptr<GlyphCache> cache) { glyphs = std::move(cache); }
    const std::shared_ptr<GlyphCache>& glyphCache();

private:
    int canvasWidth = 0;
    int canvasHeight = 0;
    ColourDepth depth = ColourDepth::TrueColour;
    std::vector<Pixel> buffer;
    // Scratch storage reused by every primitive, so drawing allocates nothing per call
    // once the largest shape has been seen.
    struct Scratch {
        PolygonScratch polygon;
        ThickLineScratch thickLine;
        std::vector<Span> spans;
        std::vector<Span> outlineSpans;
        std::vector<char32_t> characters;
        // The pattern brush expanded to pixels, kept while pattern and colours stay.
        std::array<std::array<Pixel, 16>, 8> patternPixels{}; // each row twice over
        bool patternUniform = false; // every cell the same colour
        Pattern expandedPattern{};
        Pixel expandedForeground = 0;
        Pixel expandedBackground = 0;
        bool patternExpanded = false;
    };
    Scratch scratch;
    // The pixel offsets of the short lines (see shortLine) for this canvas's row length,
    // made on resize: a solid line of up to five pixels is painted from them without
    // stepping, where repainting one of its pixels changes nothing (see lineSegments).
    struct ShortLineOffsets {
        std::array<std::int32_t, 25> second{};               // |dx|, |dy| <= 2: pixel 1, or 0 for a line of one
        std::array<std::array<std::int32_t, 4>, 121> rest{}; // |dx|, |dy| <= 5: pixels 1..4, 0 past the end
    };
    ShortLineOffsets shortLines;
    // Where a dotted pen is in its on-off rhythm: consecutive LineTo calls continue it,
    // MoveTo starts it afresh, as on the old desktop.
    int dotPhase = 0;
    // What the canvas is known to hold since its last clear: only the clear colour, or that
    // and the pixels of lines in one colour. A line whose raster mode would leave nothing
    // but its own colour on either is then stored without reading the pixel first, which
    // is every line of a wire frame on a plain background. Any other drawing forgets it.
    enum class KnownContents { Unknown, Cleared, ClearedAndLines };
    struct Contents {
        KnownContents known = KnownContents::Unknown;
        Pixel cleared = 0;
        Pixel lines = 0;
    };
    Contents contents;
    std::shared_ptr<GlyphCache> glyphs;

    void forgetContents() { contents.known = KnownContents::Unknown; }
    // The raster mode lines of `colour` are painted with: Copy where it gives the very pixels
    // the mode in effect would, the mode in effect otherwise. Records the lines as drawn.
    RasterMode lineModeFor(Pixel colour);

    SizedFont& selectedFont();
    ClipRect bounds() const { return ClipRect{0, 0, canvasWidth, canvasHeight}; }
    void strokeLine(Point from, Point to);
    void strokeThinLine(Point from, Point to);
    void strokeDottedLine(Point from, Point to);
    void paintSpans(const std::vector<Span>& spans, Pixel colour);
    void paintBrush(const std::vector<Span>& spans);
    void rectangleSpans(int left, int top, int right, int bottom, int inset, std::vector<Span>& into) const;
};

} // namespace kuvix::gdi
