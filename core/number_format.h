#pragma once
#include <string>

namespace kuvix {

// The one text form of real numbers in 3DL files, saved views, the settings file and
// captions: at most 15 significant digits, plain for decimal exponents -5..12, otherwise
// d.dddE+eee. Examples: 0.3, -2, 1234.5, 0.000001, 1.0E+020, 2.5E-007.
std::string formatNumber(double value);

} // namespace kuvix
