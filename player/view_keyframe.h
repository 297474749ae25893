#pragma once
// One end of a film transition, read from a saved view line of the OPTIONS block:
//   keyword , shiftX , distance , shiftY , alphaDeg , betaDeg , gammaDeg ,
//   objectSize , penetrationDepth , focalLength , mouseX , mouseY
// Every field is the text up to the next comma read as a number (0 when it holds none or
// is missing). The two degree fields alphaDeg and gammaDeg are not used: the film takes
// alpha and gamma from the mouse fields, thousandths of the player window's client size,
// as the view window turns the object after the mouse.
#include <string>
#include <string_view>

namespace kuvix {
struct ViewParams;
}

namespace kuvix::player {

// The nine values a film glides along; the angles alpha and gamma in radians, beta in
// degrees.
struct ViewKeyframe {
    double shiftX = 0;
    double distance = 0;
    double shiftY = 0;
    double alpha = 0;
    double betaDeg = 0;
    double gamma = 0;
    double objectSize = 0;
    double penetrationDepth = 0;
    double focalLength = 0;
};

struct SavedKeyframe {
    std::string keyword;
    ViewKeyframe view;
};

// Reads a saved view line for a client area of width x height pixels.
SavedKeyframe readKeyframe(std::string_view line, int width, int height);

// (to - from) / count, field by field.
ViewKeyframe stepBetween(const ViewKeyframe& from, const ViewKeyframe& to, int count);

// Puts the nine values into the view's fields, or adds them.
void setKeyframe(ViewParams& view, const ViewKeyframe& frame);
void addKeyframe(ViewParams& view, const ViewKeyframe& step);

} // namespace kuvix::player
