#pragma once
// The two directions of a saved view: applying the lines of the OPTIONS block whose
// keyword matches when the view window opens, and building the line for the current view
// and putting it into the text of a 3DL file.
//
// A saved view line has twelve comma-separated fields:
//   keyword , shiftX , distance , shiftY , alphaDeg , betaDeg , gammaDeg ,
//   objectSize , penetrationDepth , focalLength , mouseX , mouseY
// the last two in thousandths of the view window's client size.
#include "platform/gdi/canvas.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kuvix {

struct Scene;
struct ViewParams;

// Applies, in file order, every saved view of the scene whose line begins with the find
// keyword (nothing when the keyword is empty), so that a later match overrides an earlier
// one. Returns where the mouse cursor goes on a screen of that size for the last match,
// or nothing when no line matched.
std::optional<gdi::Point> applySavedViews(const Scene& scene, ViewParams& view, int screenWidth, int screenHeight);

// Applies one line and returns the cursor position it asks for.
gdi::Point applySavedView(std::string_view line, ViewParams& view, int screenWidth, int screenHeight);

// The keyword as it is stored: commas would split the field, so they become ";".
std::string savedViewKeyword(std::string_view typed);

// The line for the view as drawn now, CR LF included: the drawing angles rather than the
// degree fields (alpha and gamma follow the mouse), and the mouse position in client
// pixels as thousandths of the client size.
std::string savedViewLine(std::string_view keyword, const ViewParams& view, gdi::Point mouse, int clientWidth,
                          int clientHeight);

// Puts the line into the text of a file held as chunks of whole lines: just before the
// first "ENDOPTIONS" (searched chunk by chunk), or, when there is none, in front of the
// first chunk inside a new OPTIONS block.
void insertSavedView(std::vector<std::string>& chunks, std::string_view line);

} // namespace kuvix
