#pragma once
#include "core/model/scene.h"

#include <string>

namespace kuvix {

// The PLG text of a scene, one object holding everything:
//
//   "Converted_3DL_object " pointCount " " lineCount CR LF
//   per point:       floor(5x) " " floor(5y) " " floor(5z) CR LF
//   per line entry:  "0x" code " " count (" " (point number - 1)){count} CR LF
//
// code is four upper-case hex digits: the index of the default palette entry nearest to
// the entry's colour, plus 48 for a polyline. Numbers are written in the 3DL number form.
std::string plgText(const Scene& scene);

// The colour code of one line entry, as written after "0x".
int plgColourCode(const LineEntry& entry);

} // namespace kuvix
