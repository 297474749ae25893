#pragma once
#include "platform/gdi/raster_canvas.h"

namespace kuvix::gdi {

// Draws in a control's own units onto a raster canvas of the screen's pixels: every
// position and size is multiplied by the scale, fonts are chosen at the scaled height, so
// that text and edges come out sharp on a scaled screen instead of being enlarged from a
// small picture. Pens keep at least one pixel. The target must outlive it.
class ScaledCanvas final : public Canvas {
public:
    ScaledCanvas(RasterCanvas& target, double scale);

    int width() const override;
    int height() const override;
    ColourDepth colourDepth() const override { return target.colourDepth(); }
    double scale() const { return factor; }

    void setRasterMode(RasterMode mode) override;
    void setBackgroundMode(BackgroundMode mode) override;
    void setForeground(Colour colour) override;
    void setBackground(Colour colour) override;
    void setPen(PenStyle style, int width) override;
    void setSolidBrush(Colour colour) override;
    void setPatternBrush(const Pattern& pattern) override;
    void setNullBrush() override;
    void setFont(std::string_view face, int size, int width = 0) override;

    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void polygon(std::span<const Point> vertices) override;
    void ellipse(int left, int top, int right, int bottom) override;
    void rectangle(int left, int top, int right, int bottom) override;
    void textOut(int x, int y, std::string_view text) override;
    void clear(ClearColour colour) override;
    // In the control's units, rounded up so that centred text never runs over its box.
    Point textExtent(std::string_view text) override;

private:
    int scaled(int value) const;
    Point scaled(Point point) const;

    RasterCanvas& target;
    double factor;
};

} // namespace kuvix::gdi
