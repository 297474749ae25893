#include "core/text/saved_view.h"

#include "core/text/number_format.h"
#include "core/text/number_reading.h"
#include "core/model/scene.h"
#include "core/model/view_params.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kuvix {

namespace {

constexpr double degreesPerRadian = 180 / std::numbers::pi;

// Reads the fields after the keyword one by one. Each value is the number at the start of
// the text after the next comma; once no comma is left, the text after the last one is
// read again, so a short line repeats its last value for the remaining fields.
class FieldReader {
public:
    explicit FieldReader(std::string_view line) : rest(line) {}

    // A number too large for a double (1e309) is no value a view can hold: it would be
    // written back as "Inf" into the settings and the next saved view, which read that as
    // 0 or not at all. It reads as 0, as a field that is no number does.
    double next()
    {
        const std::size_t comma = rest.find(',');
        if (comma != std::string_view::npos)
            rest.remove_prefix(comma + 1);
        const double value = readNumber(rest);
        return std::isfinite(value) ? value : 0;
    }

private:
    std::string_view rest;
};

int thousandths(double value)
{
    return int(std::floor(std::clamp(value, 0.0, 1000.0)));
}

} // namespace

gdi::Point applySavedView(std::string_view line, ViewParams& view, int screenWidth, int screenHeight)
{
    FieldReader fields(line);
    view.shiftX = fields.next();
    view.distance = fields.next();
    view.shiftY = fields.next();
    view.alphaDeg = fields.next();
    view.betaDeg = fields.next();
    view.gammaDeg = fields.next();
    view.objectSize = fields.next();
    view.penetrationDepth = fields.next();
    view.focalLength = fields.next();
    const int x = thousandths(fields.next());
    const int y = thousandths(fields.next());
    // The vertical position leaves out the 21 pixels of the caption, as the window's
    // client area begins below it.
    return gdi::Point{int(double(screenWidth) * x / 1000 + 2), int(double(screenHeight - 21) * y / 1000 + 21)};
}

std::optional<gdi::Point> applySavedViews(const Scene& scene, ViewParams& view, int screenWidth, int screenHeight)
{
    if (scene.findKeyword.empty())
        return std::nullopt;
    std::optional<gdi::Point> cursor;
    for (const std::string& line : scene.presets) {
        if (line.starts_with(scene.findKeyword))
            cursor = applySavedView(line, view, screenWidth, screenHeight);
    }
    return cursor;
}

std::string savedViewKeyword(std::string_view typed)
{
    std::string keyword(typed);
    std::replace(keyword.begin(), keyword.end(), ',', ';');
    return keyword;
}

std::string savedViewLine(std::string_view keyword, const ViewParams& view, gdi::Point mouse, int clientWidth,
                          int clientHeight)
{
    const double values[] = {view.shiftX,
                             view.distance,
                             view.shiftY,
                             view.alpha * degreesPerRadian,
                             view.beta * degreesPerRadian,
                             view.gamma * degreesPerRadian,
                             view.objectSize,
                             view.penetrationDepth,
                             view.focalLength};
    std::string line(keyword);
    for (double value : values) {
        line += ',';
        line += formatNumber(value);
    }
    const int mouseX = int(1000.0 / clientWidth * mouse.x);
    const int mouseY = int(1000.0 / clientHeight * mouse.y);
    line += ',' + std::to_string(mouseX) + ',' + std::to_string(mouseY) + "\r\n";
    return line;
}

void insertSavedView(std::vector<std::string>& chunks, std::string_view line)
{
    for (std::string& chunk : chunks) {
        const std::size_t end = chunk.find("ENDOPTIONS");
        if (end != std::string::npos) {
            chunk.insert(end, line);
            return;
        }
    }
    std::string block = "OPTIONS\r\n";
    block += line;
    block += "ENDOPTIONS\r\n";
    if (chunks.empty())
        chunks.emplace_back();
    chunks.front().insert(0, block);
}

} // namespace kuvix
