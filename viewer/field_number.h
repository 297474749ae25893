#pragma once
#include <string_view>

namespace kuvix::viewer {

// The number at the start of a field's text, as the panel's fields read what is typed:
// leading blanks are skipped, then an optional sign, digits, a decimal point and an
// exponent are taken as far as they form a number. Anything else, and an empty field,
// reads as 0; a number too large for a double reads as plus or minus infinity, which the
// field's limits then bring back into range.
double numberAtStart(std::string_view text);

} // namespace kuvix::viewer
