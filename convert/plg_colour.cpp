/*
 * Turns the end of a colour field into three channels, one per hexadecimal digit.
 */
#include "convert/plg_colour.h"

#include <algorithm>
#include <string>

namespace kuvix {

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return 0;
}

std::uint8_t channel(char digit)
{
    // Digit C gives 240; D would give 260 and is capped at 255.
    return std::uint8_t(std::min(255, 20 * hexDigit(digit)));
}

} // namespace

gdi::Colour plgColour(std::string_view field)
{
    std::string digits(field.substr(field.size() > 3 ? field.size() - 3 : 0));
    // "7" becomes "FF7" and gives 255, 255, 140; an empty field becomes "FFF", which is white.
    digits.insert(0, 3 - digits.size(), 'F');
    return gdi::Colour{channel(digits[0]), channel(digits[1]), channel(digits[2])};
}

} // namespace kuvix
