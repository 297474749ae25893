#pragma once
#include "platform/gdi/canvas.h"
#include "platform/gdi/colour.h"

#include <type_traits>

namespace kuvix::gdi {

// The one place where a source colour meets the pixel already on the canvas. Only the
// RGB bits take part; the top byte of a pixel stays 0xFF whatever the mode, so a canvas
// can be shown as an opaque image at any time.
template<RasterMode mode>
constexpr Pixel combine(Pixel source, Pixel destination)
{
    constexpr Pixel opaque = 0xFF000000u;
    if constexpr (mode == RasterMode::Copy)
        return source;
    else if constexpr (mode == RasterMode::Merge)
        return source | destination;
    else if constexpr (mode == RasterMode::Mask)
        return source & destination;
    else if constexpr (mode == RasterMode::Xor)
        return (source ^ destination) | opaque;
    else if constexpr (mode == RasterMode::NotXor)
        return ~(source ^ destination) | opaque;
    else
        return ~destination | opaque;
}

template<RasterMode mode>
using RasterModeTag = std::integral_constant<RasterMode, mode>;

// Calls body with a RasterModeTag of the given mode, so that a primitive chooses its
// specialised inner loop once per call instead of testing the mode for every pixel.
template<class Body>
decltype(auto) withRasterMode(RasterMode mode, Body&& body)
{
    switch (mode) {
    case RasterMode::Copy: return body(RasterModeTag<RasterMode::Copy>{});
    case RasterMode::Merge: return body(RasterModeTag<RasterMode::Merge>{});
    case RasterMode::Mask: return body(RasterModeTag<RasterMode::Mask>{});
    case RasterMode::Xor: return body(RasterModeTag<RasterMode::Xor>{});
    case RasterMode::NotXor: return body(RasterModeTag<RasterMode::NotXor>{});
    case RasterMode::Invert: break;
    }
    return body(RasterModeTag<RasterMode::Invert>{});
}

} // namespace kuvix::gdi
