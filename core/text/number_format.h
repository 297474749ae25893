#pragma once
#include <cstddef>
#include <string>

namespace kuvix {

// The one text form of real numbers in 3DL files, saved views, the settings file and
// captions: at most 15 significant digits, plain for decimal exponents -5..12, otherwise
// d.dddE+eee. Examples: 0.3, -2, 1234.5, 0.000001, 1.0E+020, 2.5E-007.
std::string formatNumber(double value);

// The longest text formatNumber gives ("-0.00000" and 15 digits; "-d." 14 digits "E-324").
inline constexpr std::size_t maxNumberText = 24;

// The same text written at out, which has room for maxNumberText characters; returns the
// end of the text. Nothing is allocated, so writers of large scenes call this.
char* formatNumberTo(char* out, double value);

} // namespace kuvix
