#pragma once
#include <cstdint>

namespace kuvix::gdi {

// An RGB colour of three bytes, as the settings and the scene store it.
struct Colour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend constexpr bool operator==(Colour, Colour) = default;
};

inline constexpr Colour black{0, 0, 0};
inline constexpr Colour white{255, 255, 255};

// Pixels of a RasterCanvas: 0xFFRRGGBB, the layout of QImage::Format_RGB32, so a window
// can show a canvas without converting it. Raster modes combine only the RGB bits.
using Pixel = std::uint32_t;

constexpr Pixel toPixel(Colour colour)
{
    return 0xFF000000u | (Pixel(colour.red) << 16) | (Pixel(colour.green) << 8) | Pixel(colour.blue);
}

constexpr Colour toColour(Pixel pixel)
{
    return Colour{std::uint8_t(pixel >> 16), std::uint8_t(pixel >> 8), std::uint8_t(pixel)};
}

} // namespace kuvix::gdi
