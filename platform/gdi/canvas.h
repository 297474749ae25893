#pragma once
#include "platform/gdi/colour.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kuvix::gdi {

// How a pen or brush colour is combined with the pixel already there (RGB bits only).
enum class RasterMode {
    Copy,   // the source colour
    Merge,  // source OR destination
    Mask,   // source AND destination
    Xor,    // source XOR destination
    NotXor, // NOT (source XOR destination)
    Invert, // NOT destination, the source is ignored
};

// Whether the gaps of a dotted pen and the cells behind text are painted in the
// background colour (Opaque) or left alone (Transparent).
enum class BackgroundMode { Transparent, Opaque };

enum class PenStyle { Solid, Dotted, Null };

enum class BrushStyle { Solid, Pattern, Null };

// How the client area is cleared: to white, or to palette entry 0 (black).
enum class ClearColour { White, Black };

// What the device reports about its colours: more than 256 colours, or a palette of 256.
enum class ColourDepth { TrueColour, Palette256 };

// An 8 x 8 monochrome pattern: rows from top to bottom, bit 7 the leftmost pixel. A clear
// bit is painted in the foreground colour, a set bit in the background colour.
struct Pattern {
    std::array<std::uint8_t, 8> rows{};

    friend constexpr bool operator==(const Pattern&, const Pattern&) = default;
};

// The face and cell height the system font stands for: the old desktop's system font is
// a bold sans of a 16-pixel cell.
inline constexpr std::string_view systemFontFace = "Sans:bold";
inline constexpr int systemFontSize = 16;

struct Point {
    int x = 0;
    int y = 0;

    friend constexpr bool operator==(Point, Point) = default;
};

// One step of a polyline: from the current position, or from `from` when it is elsewhere.
struct LineSegment {
    Point from;
    Point to;
};

// Everything a drawing call depends on. A canvas keeps exactly one of these; the setters
// below change it and the primitives read it, so a caller can rely on what it set last.
struct DrawingState {
    RasterMode rasterMode = RasterMode::Copy;
    BackgroundMode backgroundMode = BackgroundMode::Opaque;
    Colour foreground = black;  // pen colour, text colour, clear bits of a pattern
    Colour background = white;  // set bits of a pattern, gaps of dotted pens, behind opaque text
    PenStyle penStyle = PenStyle::Solid;
    int penWidth = 1;           // 0 and 1 both draw one pixel wide
    BrushStyle brushStyle = BrushStyle::Solid;
    Colour brushColour = white; // the solid brush
    Pattern brushPattern{};
    int fontSize = 0;           // cell height in pixels; 0 is the system font
    int fontWidth = 0;          // average character width in pixels; 0 keeps the face's proportions
    std::string fontFace;       // the face of the selected font; empty for the system font
    Point position{};           // the current position of MoveTo/LineTo
};

// The drawing surface of the suite, with the conventions of the old desktop's GDI:
// - LineTo draws from the current position up to, but not including, the end point;
// - Polygon fills by the even-odd (alternate) rule, and outlines with the pen;
// - Ellipse and Rectangle fill inside their bounding rectangle, right and bottom exclusive,
//   and outline with the pen;
// - pattern brushes are aligned to the canvas origin.
// Implementations: RasterCanvas (a 32-bit framebuffer) and MetafileCanvas (records a .wmf).
class Canvas {
public:
    virtual ~Canvas() = default;

    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual ColourDepth colourDepth() const = 0;
    bool trueColour() const { return colourDepth() == ColourDepth::TrueColour; }

    const DrawingState& state() const { return drawingState; }

    virtual void setRasterMode(RasterMode mode) { drawingState.rasterMode = mode; }
    virtual void setBackgroundMode(BackgroundMode mode) { drawingState.backgroundMode = mode; }
    // Sets the pen colour and the text colour together, as the renderer always does.
    virtual void setForeground(Colour colour) { drawingState.foreground = colour; }
    virtual void setBackground(Colour colour) { drawingState.background = colour; }
    virtual void setPen(PenStyle style, int width)
    {
        drawingState.penStyle = style;
        drawingState.penWidth = width;
    }
    virtual void setSolidBrush(Colour colour)
    {
        drawingState.brushStyle = BrushStyle::Solid;
        drawingState.brushColour = colour;
    }
    virtual void setPatternBrush(const Pattern& pattern)
    {
        drawingState.brushStyle = BrushStyle::Pattern;
        drawingState.brushPattern = pattern;
    }
    virtual void setNullBrush() { drawingState.brushStyle = BrushStyle::Null; }
    // Selects a font described as "Face,size" (face "Arial", cell height size pixels);
    // fontSize 0 selects the system font again. A width other than 0 stretches or narrows
    // the face so that its average character is that many pixels wide (GDI's lfWidth).
    // The face may carry fontconfig properties after the family ("Sans:bold:italic").
    virtual void setFont(std::string_view face, int size, int width = 0)
    {
        drawingState.fontFace = size == 0 ? std::string() : std::string(face);
        drawingState.fontSize = size;
        drawingState.fontWidth = size == 0 ? 0 : width;
    }
    void selectSystemFont() { setFont({}, 0); }

    virtual void moveTo(int x, int y) { drawingState.position = {x, y}; }
    virtual void lineTo(int x, int y) = 0;
    // The segments in order, each as MoveTo(from), made only when the current position is
    // elsewhere, and LineTo(to): a device may draw a whole polyline without a call per step.
    virtual void lineSegments(std::span<const LineSegment> segments)
    {
        for (const LineSegment& segment : segments) {
            if (drawingState.position != segment.from)
                moveTo(segment.from.x, segment.from.y);
            lineTo(segment.to.x, segment.to.y);
        }
    }
    virtual void polygon(std::span<const Point> vertices) = 0;
    virtual void ellipse(int left, int top, int right, int bottom) = 0;
    virtual void rectangle(int left, int top, int right, int bottom) = 0;
    // Text with its top-left corner at (x, y), in the foreground colour, with the cells
    // painted in the background colour when the background mode is opaque.
    virtual void textOut(int x, int y, std::string_view text) = 0;
    // PatBlt over the whole client area.
    virtual void clear(ClearColour colour) = 0;
    // The width textOut advances over and the cell height of the selected font
    // (GetTextExtent); 0 by 0 where the device cannot measure text or has no such font.
    virtual Point textExtent(std::string_view) { return {0, 0}; }

    // The palette entry nearest to a colour (GetNearestPaletteIndex); true-colour devices
    // answer with the entry of the 20-entry default palette.
    virtual int nearestPaletteIndex(Colour colour) const;

protected:
    DrawingState drawingState;
};

} // namespace kuvix::gdi
