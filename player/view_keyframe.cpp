/*
 * Turns a saved view line into the nine values of a film position and does the arithmetic between
 * two positions. readKeyframe takes the fields strictly from left to right, so the order of its
 * calls is the line's format. The film then divides the way to the next view with stepBetween,
 * puts the start into the view with setKeyframe and moves on with addKeyframe.
 */
#include "player/view_keyframe.h"

#include "core/text/number_reading.h"
#include "core/model/view_params.h"

#include <algorithm>
#include <cmath>

namespace kuvix::player {

namespace {

constexpr double twoPi = 2 * 3.141592653589793;

// The fields of the line one after another; past the last comma every field is empty.
class Fields {
public:
    // Holds a view into the line, which must outlive this object.
    explicit Fields(std::string_view line) : rest(line) {}

    std::string_view text()
    {
        if (finished)
            return {};
        // Without a further comma the field is all that remains: "a,b" gives "a", then "b", then
        // empty fields.
        const std::size_t comma = rest.find(',');
        const std::string_view field = rest.substr(0, comma);
        if (comma == std::string_view::npos)
            finished = true;
        else
            rest.remove_prefix(comma + 1);
        return field;
    }
    double number() { return readNumber(text()); }

private:
    std::string_view rest;
    bool finished = false;
};

double thousandths(double value)
{
    // Clamps before cutting the fraction: 1200 gives 1000, -3 gives 0 and 499.9 gives 499.
    return std::floor(std::min(1000.0, std::max(0.0, value)));
}

} // namespace

SavedKeyframe readKeyframe(std::string_view line, int width, int height)
{
    SavedKeyframe saved;
    Fields fields(line);
    saved.keyword = std::string(fields.text());
    ViewKeyframe& view = saved.view;
    view.shiftX = fields.number();
    view.distance = fields.number();
    view.shiftY = fields.number();
    // Read and dropped, so that the next call lands on betaDeg.
    fields.text(); // alphaDeg
    view.betaDeg = fields.number();
    fields.text(); // gammaDeg
    view.objectSize = fields.number();
    view.penetrationDepth = fields.number();
    view.focalLength = fields.number();
    const double mouseX = thousandths(fields.number());
    const double mouseY = thousandths(fields.number());
    // The two positions are rounded differently, the horizontal one before adding its pixel.
    const int mx = int(std::trunc(width * mouseX / 1000)) + 1;
    const int my = int(std::trunc(height * mouseY / 1000 + 2));
    // Width and height must not be 0. For 800 x 600 and mouse fields of 500, mx is 401 and my is
    // 302, so gamma is 399/800 and alpha 298/600 of a full turn. At mouseX 1000 gamma falls just
    // below 0, which the film's wrapping corrects.
    view.gamma = twoPi * double(width - mx) / width;
    view.alpha = twoPi * double(height - my) / height;
    return saved;
}

ViewKeyframe stepBetween(const ViewKeyframe& from, const ViewKeyframe& to, int count)
{
    // The values stand in ViewKeyframe's declaration order. Angles take no shorter way round:
    // betaDeg 350 to 10 in 50 steps is -6.8 per frame.
    return ViewKeyframe{(to.shiftX - from.shiftX) / count,
                        (to.distance - from.distance) / count,
                        (to.shiftY - from.shiftY) / count,
                        (to.alpha - from.alpha) / count,
                        (to.betaDeg - from.betaDeg) / count,
                        (to.gamma - from.gamma) / count,
                        (to.objectSize - from.objectSize) / count,
                        (to.penetrationDepth - from.penetrationDepth) / count,
                        (to.focalLength - from.focalLength) / count};
}

void setKeyframe(ViewParams& view, const ViewKeyframe& frame)
{
    // The view's beta in radians is not set here; playFilm derives it from betaDeg.
    view.shiftX = frame.shiftX;
    view.distance = frame.distance;
    view.shiftY = frame.shiftY;
    view.alpha = frame.alpha;
    view.betaDeg = frame.betaDeg;
    view.gamma = frame.gamma;
    view.objectSize = frame.objectSize;
    view.penetrationDepth = frame.penetrationDepth;
    view.focalLength = frame.focalLength;
}

void addKeyframe(ViewParams& view, const ViewKeyframe& step)
{
    view.shiftX += step.shiftX;
    view.distance += step.distance;
    view.shiftY += step.shiftY;
    view.alpha += step.alpha;
    view.betaDeg += step.betaDeg;
    view.gamma += step.gamma;
    view.objectSize += step.objectSize;
    view.penetrationDepth += step.penetrationDepth;
    view.focalLength += step.focalLength;
}

} // namespace kuvix::player
