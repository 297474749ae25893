#pragma once
#include "platform/gdi/colour.h"

#include <array>

namespace kuvix::gdi {

// The 20 colours every palette device of the old desktop keeps reserved and realises
// first: the 16 VGA colours and 4 system colours (entries 8 to 11). Entry 0 is black,
// which is what clearing with "palette entry 0" paints.
inline constexpr std::array<Colour, 20> defaultPalette{{
    {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
    {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
    {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
    {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
}};

// The entry of the default palette nearest to a colour by squared RGB distance; of
// equally near entries the lowest-numbered wins.
int nearestPaletteIndex(Colour colour);

} // namespace kuvix::gdi
