#pragma once
// Numbers in 3DL (and PLG) files are read forgivingly: a malformed field never stops a
// load, it reads as whatever number its beginning holds, or 0.
#include <cstdint>
#include <string_view>

namespace kuvix {

// The number at the start of a field: blanks (spaces and tabs) are skipped, then an
// optional sign, digits, an optional decimal point with a fraction and an optional exponent
// ("e" or "E", an optional sign, digits) are taken; reading stops at the first character
// that does not fit ("12abc" reads as 12, "1e" as 1, "-.5" as -0.5). A field without
// digits reads as 0. Exponents beyond the double range give infinity or zero. Never throws.
double readNumber(std::string_view field);

// A count, colour component or point number: the value truncated toward zero, saturated at
// the limits of 32 bits; NaN gives 0.
std::int32_t truncateToInt(double value);

// readNumber followed by truncateToInt (fields that hold plain digits are read directly).
std::int32_t readInteger(std::string_view field);

} // namespace kuvix
