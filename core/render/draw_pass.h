#pragma once
#include "core/settings/options.h"
#include "core/model/scene.h"
#include "core/settings/settings.h"
#include "core/model/view_params.h"
#include "platform/gdi/canvas.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace kuvix {

// What a frame is drawn with, apart from the scene and the view: the option bits, the
// colours in effect and the scene extent the label size scales with.
struct RenderSettings {
    std::uint32_t optionFlags = option::defaults;
    ColoursInEffect colours{};
    double sceneExtent = 0.001;
    // The screen's pixels per logical pixel. A frame for a scaled screen is drawn at its
    // device pixels with the projection, the discs and the labels scaled alike, so that a
    // view (a saved one too) shows the same picture at any scale, its lines one pixel wide.
    double pixelScale = 1;

    bool has(std::uint32_t bit) const { return (optionFlags & bit) != 0; }
};

// Mono draws one picture; stereo draws the left and then the right eye's.
enum class Pass { Mono, LeftEye, RightEye };

// A point's projection as the loops over line entries use it: six bytes, so that the
// points of a large scene stay in cache however the entries' point numbers jump.
struct ScreenPoint {
    static constexpr std::uint8_t insideWindow = 1; // within the extended window
    static constexpr std::uint8_t inFront = 2;      // deeper than the penetration depth

    std::int16_t x = 0;
    std::int16_t y = 0;
    std::uint8_t flags = 0;

    bool samePlace(ScreenPoint other) const { return x == other.x && y == other.y; }
};

// What every part of one drawing pass agrees on.
struct PassContext {
    Pass pass = Pass::Mono;
    int width = 0;  // the canvas client size; the extended window is -W..2W, -H..2H
    int height = 0;
    bool blackBackground = true;
    bool trueColour = true;
    Colour lineColour{};      // unhighlighted polylines: the line colour, or the eye colour
    Colour highlightColour{}; // highlighted polylines: the highlight colour, or black in stereo
    Colour eyeColour{};       // the pass's eye colour (stereo)
    const RenderSettings* settings = nullptr;
    std::string_view findKeyword;
    // The pass's projections, by point number; filled by the point pass. The table has
    // room for one entry past the last point: the polyline walk reads entries as words.
    ScreenPoint* screen = nullptr;
    // The pass's depths, by point number, where the frame needs them (the plane sort and
    // the shading); nullptr otherwise, and the point pass writes none.
    double* depths = nullptr;
    double penetrationDepth = 0;
    // Storage for the numbers of the points the point pass must look at again.
    std::vector<std::int32_t>* marked = nullptr;
    // Storage for a batch of polyline segments on their way to the canvas.
    gdi::LineSegment* segments = nullptr;
    std::size_t segmentCapacity = 0;

    bool stereo() const { return pass != Pass::Mono; }
    Colour contrastColour() const { return blackBackground ? gdi::white : gdi::black; }
    // An entry is highlighted when the find keyword occurs in its label.
    bool highlighted(std::string_view label) const
    {
        return !findKeyword.empty() && label.find(findKeyword) != std::string_view::npos;
    }
    bool insideExtendedWindow(int x, int y) const
    {
        return x >= -width && x <= 2 * width && y >= -height && y <= 2 * height;
    }
    // Records the projection of point `number` in the pass's tables.
    void keep(std::int32_t number, const Projected& point) const
    {
        const std::uint8_t flags = std::uint8_t((insideExtendedWindow(point.screenX, point.screenY) ? ScreenPoint::insideWindow : 0) |
                                                (point.depth > penetrationDepth ? ScreenPoint::inFront : 0));
        screen[number] = ScreenPoint{point.screenX, point.screenY, flags};
        if (depths)
            depths[number] = point.depth;
    }
};

// Canvas state is handed on only when it changes, so a frame of many entries in one colour
// creates one pen, not one per entry.
inline void useForeground(gdi::Canvas& canvas, Colour colour)
{
    if (canvas.state().foreground != colour)
        canvas.setForeground(colour);
}

inline void useBackground(gdi::Canvas& canvas, Colour colour)
{
    if (canvas.state().background != colour)
        canvas.setBackground(colour);
}

inline void usePen(gdi::Canvas& canvas, gdi::PenStyle style, int width)
{
    if (canvas.state().penStyle != style || canvas.state().penWidth != width)
        canvas.setPen(style, width);
}

inline void usePattern(gdi::Canvas& canvas, const gdi::Pattern& pattern)
{
    if (canvas.state().brushStyle != gdi::BrushStyle::Pattern || canvas.state().brushPattern != pattern)
        canvas.setPatternBrush(pattern);
}

inline void useRasterMode(gdi::Canvas& canvas, gdi::RasterMode mode)
{
    if (canvas.state().rasterMode != mode)
        canvas.setRasterMode(mode);
}

inline void useBackgroundMode(gdi::Canvas& canvas, gdi::BackgroundMode mode)
{
    if (canvas.state().backgroundMode != mode)
        canvas.setBackgroundMode(mode);
}

} // namespace kuvix
