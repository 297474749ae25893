#pragma once
#include "platform/gdi/canvas.h"

#include <cstdint>
#include <vector>

namespace kuvix::gdi {

// A 32-bit framebuffer canvas (pixels 0xFFRRGGBB, rows top to bottom, no padding).
// Windows keep one as their retained surface; the view window draws every frame into one.
// A canvas created with ColourDepth::Palette256 reports a palette device, so the renderer
// takes its palette branches; its pixels are stored the same way.
class RasterCanvas final : public Canvas {
public:
    RasterCanvas(int width, int height, ColourDepth depth = ColourDepth::TrueColour);

    int width() const override { return canvasWidth; }
    int height() const override { return canvasHeight; }
    ColourDepth colourDepth() const override { return depth; }

    // Changes the size; the contents become white.
    void resize(int width, int height);

    Pixel* pixels() { return buffer.data(); }
    const Pixel* pixels() const { return buffer.data(); }
    Pixel pixel(int x, int y) const { return buffer[std::size_t(y) * std::size_t(canvasWidth) + std::size_t(x)]; }
    Colour colourAt(int x, int y) const { return toColour(pixel(x, y)); }
    void setPixel(int x, int y, Colour colour);

    // BitBlt SRCCOPY of the whole source to (x, y), clipped to this canvas.
    void copyFrom(const RasterCanvas& source, int x, int y);

    void lineTo(int x, int y) override;
    void polygon(std::span<const Point> vertices) override;
    void ellipse(int left, int top, int right, int bottom) override;
    void rectangle(int left, int top, int right, int bottom) override;
    void textOut(int x, int y, std::string_view text) override;
    void clear(ClearColour colour) override;

private:
    int canvasWidth = 0;
    int canvasHeight = 0;
    ColourDepth depth = ColourDepth::TrueColour;
    std::vector<Pixel> buffer;
    // Scratch storage reused by every primitive, so drawing allocates nothing per call.
    std::vector<int> scratch;
};

} // namespace kuvix::gdi
