#pragma once
#include "platform/gdi/colour.h"

#include <string_view>

namespace kuvix {

// The colour of a PLG polygon from its colour field: the last three characters, padded
// on the left with "F" when the field is shorter, are three hexadecimal digits r, g, b,
// and each channel is 20 times its digit, at most 255. A character that is not a hex
// digit counts as 0. So "0x11FF" gives 20, 255, 255 and the decimal "15" gives 255, 20, 100.
gdi::Colour plgColour(std::string_view field);

} // namespace kuvix
