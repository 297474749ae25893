#include "core/draw_points.h"

#include "core/number_format.h"

#include <algorithm>
#include <cmath>

namespace kuvix {

int discRadius(double objectSize, double depth, double radius)
{
    const double r = objectSize / depth * radius + 1;
    // A point almost in the eye plane would cover far more than the window; a radius that
    // is not a number gives no disc.
    if (std::isnan(r))
        return 0;
    return int(std::clamp(r, -65536.0, 65536.0));
}

int labelSize(double depth, double sceneExtent, double textSizeFactor)
{
    const double size = std::floor(34 - 4 * depth / (sceneExtent * textSizeFactor));
    if (!(size >= 2))
        return size < 2 ? 2 : 34; // NaN: a point without a usable depth is shown largest
    return int(std::min(size, 34.0));
}

namespace {

// The number at the start of a colour field as the old reader took it: blanks, a sign,
// digits with an optional fraction and exponent; 0 when there is none.
double leadingNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    const std::size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    const std::size_t digitsStart = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
    }
    if (i == digitsStart || (i == digitsStart + 1 && text[digitsStart] == '.'))
        return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t k = i + 1;
        if (k < text.size() && (text[k] == '+' || text[k] == '-'))
            ++k;
        if (k < text.size() && text[k] >= '0' && text[k] <= '9') {
            while (k < text.size() && text[k] >= '0' && text[k] <= '9')
                ++k;
            i = k;
        }
    }
    return std::strtod(std::string(text.substr(start, i - start)).c_str(), nullptr);
}

// A colour field: its number truncated to an integer, of which the low eight bits count.
std::uint8_t colourComponent(std::string_view field)
{
    const double value = std::trunc(leadingNumber(field));
    if (!std::isfinite(value))
        return 0;
    double low = std::fmod(value, 256.0);
    if (low < 0)
        low += 256;
    return std::uint8_t(low);
}

std::string substitute(std::string_view text, const Point3& point, std::int32_t number)
{
    if (text == "z")
        return formatNumber(std::nearbyint(point.depth * 100) / 100);
    if (text == "x")
        return std::to_string(point.screenX);
    if (text == "y")
        return std::to_string(point.screenY);
    if (text == "n")
        return std::to_string(number);
    return std::string(text);
}

} // namespace

LabelText labelText(const Point3& point, std::int32_t number, Pass pass)
{
    std::string_view label = point.label;
    LabelText result;
    if (pass == Pass::Mono) {
        std::string_view t = label.substr(std::min<std::size_t>(6, label.size()));
        if (std::size_t close = t.find(']'); close != std::string_view::npos)
            t = t.substr(0, close);
        if (t.find('/') != std::string_view::npos) {
            std::uint8_t components[3];
            for (std::uint8_t& component : components) {
                const std::size_t slash = t.find('/');
                component = colourComponent(t.substr(0, slash));
                if (slash != std::string_view::npos)
                    t = t.substr(slash + 1);
            }
            result.colour = Colour{components[0], components[1], components[2]};
        }
        result.text = substitute(t, point, number);
    } else {
        std::string_view t = label.substr(0, label.find(']'));
        if (std::size_t slash = t.rfind('/'); slash != std::string_view::npos)
            t = t.substr(slash + 1);
        result.text = substitute(t, point, number);
    }
    return result;
}

void drawPoints(gdi::Canvas& canvas, Scene& scene, const ViewParams& view, const PassContext& context)
{
    const RenderSettings& settings = *context.settings;
    const bool labels = settings.has(option::labels);
    const int width = context.width;
    const int height = context.height;
    // The colours the pass set for the discs; a label's colours are undone after it.
    const Colour discForeground = canvas.state().foreground;
    const Colour discBackground = canvas.state().background;
    // Discs are outlined in their own colour, whatever the pen of the last frame was.
    usePen(canvas, gdi::PenStyle::Solid, 1);

    for (std::int32_t i = 1; i <= scene.pointCount; ++i) {
        Point3& point = scene.points[std::size_t(i)];
        projectPoint(view, point);
        context.keep(i, point);
        const int x = point.screenX;
        const int y = point.screenY;
        if (point.radius > 0 && point.depth > view.penetrationDepth && x >= 0 && x <= width && y >= 0 &&
            y <= height && point.depth != 0) {
            const int r = discRadius(view.objectSize, point.depth, point.radius);
            canvas.ellipse(x - r, y - r, x + r + 1, y + r + 1);
        }
        if (!labels || !isTextLabel(point.label) || x <= 0 || x >= width || y <= 0 || y >= height)
            continue;

        const LabelText label = labelText(point, i, context.pass);
        if (label.text.empty())
            continue;
        canvas.setFont("Arial", labelSize(point.depth, settings.sceneExtent, view.textSizeFactor));
        if (!context.stereo()) {
            useForeground(canvas, label.colour);
            // Behind opaque text the background shows through unchanged.
            useBackground(canvas, context.blackBackground ? gdi::black : gdi::white);
        }
        canvas.textOut(x, y, label.text);
        canvas.selectSystemFont();
        useForeground(canvas, discForeground);
        useBackground(canvas, discBackground);
    }
}

} // namespace kuvix
