#include "core/draw_planes.h"

#include "core/draw_scene.h"

#include <algorithm>
#include <cmath>

namespace kuvix {

const std::array<gdi::Pattern, 9> shadingPatterns{{
    {{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {{0x00, 0x44, 0x00, 0x11, 0x00, 0x44, 0x00, 0x11}},
    {{0x00, 0x55, 0x00, 0x55, 0x00, 0x55, 0x00, 0x55}},
    {{0x88, 0x55, 0x22, 0x55, 0x88, 0x55, 0x22, 0x55}},
    {{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}},
    {{0xAA, 0xDD, 0xAA, 0x77, 0xAA, 0xDD, 0xAA, 0x77}},
    {{0xAA, 0xFF, 0xAA, 0xFF, 0xAA, 0xFF, 0xAA, 0xFF}},
    {{0xEE, 0xFF, 0xBB, 0xFF, 0xEE, 0xFF, 0xBB, 0xFF}},
    {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
}};

std::optional<double> planeShade(const Scene& scene, std::int32_t line, const ViewParams& view,
                                 const PassContext& context)
{
    const Pass pass = context.pass;
    const std::int32_t na = scene.pointOf(line, 1), nb = scene.pointOf(line, 2), nc = scene.pointOf(line, 3);
    const ScreenPoint a = context.screen[na], b = context.screen[nb], c = context.screen[nc];
    const double da = context.depths[na], db = context.depths[nb], dc = context.depths[nc];
    const double ax = double(b.x - a.x), ay = double(b.y - a.y), az = db - da;
    const double bx = double(c.x - a.x), by = double(c.y - a.y), bz = dc - da;
    const double nx = ay * bz - az * by;
    const double ny = az * bx - ax * bz;
    const double nz = ax * by - ay * bx;
    const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
    if (!(length > 0) || !std::isfinite(length))
        return std::nullopt;
    const double facing = std::fabs(nz) / length;
    if (pass != Pass::Mono)
        return std::fabs(nz) * 8 / length;
    const double shade = (view.distance / view.shadeFactor) * facing;
    // NaN (a shade factor of 0 on an edge-on plane) counts as edge-on.
    if (!(shade > 0))
        return 0.0;
    return std::min(8.0, shade);
}

namespace {

// Divides and truncates, so 200 / 2.2 gives 90. The limits are tested before the cast because
// converting an out-of-range double to an 8-bit integer is undefined; 200 / 0.6 is about 333 and
// becomes 255.
std::uint8_t scaled(std::uint8_t component, double divisor)
{
    const double value = component / divisor;
    if (!(value < 255))
        return 255;
    return value > 0 ? std::uint8_t(value) : 0;
}

Colour scaledColour(Colour colour, double divisor)
{
    return Colour{scaled(colour.red, divisor), scaled(colour.green, divisor), scaled(colour.blue, divisor)};
}

} // namespace

// The shade acts in one of two ways. In true colour it divides the colour by f; otherwise it picks
// a pattern that mixes the foreground with black. Shade 1 gives f = 2, turning a component of 120
// into 60, or else pattern 7.
PlaneFill planeFill(const LineEntry& plane, const PassContext& context, std::optional<double> shade,
                    bool highlighted)
{
    PlaneFill fill;
    if (shade && !context.trueColour)
        fill.pattern = std::clamp(int(8 - *shade), 0, 8);

    // Brightness 1 / f runs from 5/11 edge-on to 5/3 facing the viewer. Without shading
    // the plane keeps its own brightness.
    const double f = shade ? (11 - *shade) / 5 : 1.0;
    const Colour own{plane.red, plane.green, plane.blue};
    // The highlight colour is not divided by f, so in true colour a highlighted plane is flat,
    // while elsewhere its pattern still shows the shade.
    if (highlighted) {
        fill.foreground = context.settings->colours.highlightColour;
        fill.background = gdi::black;
    } else if (!context.stereo()) {
        fill.foreground = context.trueColour ? scaledColour(own, f) : own;
        fill.background = gdi::black;
    } else if (context.trueColour) {
        // The eye colour in the plane's brightness: its own hue does not take part.
        const std::uint8_t m = std::max({plane.red, plane.green, plane.blue});
        // The guard avoids dividing by m = 0. With m = 128 and f = 1 the divisor is about 1.99,
        // which brings an eye component of 255 down to 128.
        const Colour eye = m == 0 ? gdi::black : scaledColour(context.eyeColour, (255.0 / m) * f);
        fill.foreground = eye;
        fill.background = eye;
    } else {
        fill.foreground = context.eyeColour;
        fill.background = gdi::black;
    }
    return fill;
}

void drawElements(gdi::Canvas& canvas, const Scene& scene, const ViewParams& view, const PassContext& context,
                  std::vector<gdi::Point>& vertices)
{
    const bool shading = context.settings->has(option::shading);
    // The shade of a plane without a normal is that of the plane before it; before the
    // first one, edge-on.
    double shade = 0;
    // The entries come in depth order, scattered over the tables: an entry's record and
    // point list are asked for some rows before they are needed, and once the list has
    // arrived, the three points that give the shade.
    constexpr std::int32_t listAhead = 16;
    constexpr std::int32_t pointsAhead = 8;
    for (std::int32_t row = scene.lineCount; row >= 1; --row) {
        if (row > listAhead) {
            const std::int32_t ahead = scene.sortTable[std::size_t(row - listAhead)].entry;
            __builtin_prefetch(&scene.lines[std::size_t(ahead)]);
            __builtin_prefetch(scene.pointList(ahead) + 1);
        }
        if (shading && row > pointsAhead) {
            // Rows are as long as their entries: only an entry of three points has three.
            const std::int32_t ahead = scene.sortTable[std::size_t(row - pointsAhead)].entry;
            const std::int32_t* numbers = scene.pointList(ahead);
            const std::int32_t known = std::min(scene.lineRoom(ahead), 3);
            for (int j = 1; j <= known; ++j)
                __builtin_prefetch(context.depths + numbers[j]);
        }
        const std::int32_t entry = scene.sortTable[std::size_t(row)].entry;
        const LineEntry& line = scene.lines[std::size_t(entry)];
        const bool highlighted = context.highlighted(scene.lineLabel(entry));
        if (!line.isPlane) {
            usePen(canvas, gdi::PenStyle::Solid, 1);
            useForeground(canvas, highlighted ? context.highlightColour : context.lineColour);
            drawPolyline(canvas, scene, entry, context);
            continue;
        }

        const std::int32_t count = line.count;
        if (count < 1)
            continue; // nothing to fill, and no point list to read
        if (vertices.size() < std::size_t(count) + 1)
            vertices.resize(std::size_t(count) + 1);
        constexpr std::uint8_t drawable = ScreenPoint::insideWindow | ScreenPoint::inFront;
        const ScreenPoint* screen = context.screen;
        const std::int32_t* numbers = scene.pointList(entry);
        std::size_t n = 0;
        ScreenPoint previous = screen[numbers[1]];
        if (previous.x >= -context.width && previous.y >= -context.height)
            vertices[n++] = gdi::Point{previous.x, previous.y};
        for (std::int32_t j = 1; j <= count; ++j) {
            const ScreenPoint current = screen[numbers[j]];
            if ((previous.flags & ScreenPoint::insideWindow) && current.flags == drawable)
                vertices[n++] = gdi::Point{current.x, current.y};
            previous = current;
        }
        if (n < 2)
            continue;

        std::optional<double> planeShadeValue;
        if (shading) {
            if (std::optional<double> s = planeShade(scene, entry, view, context))
                shade = *s;
            planeShadeValue = shade;
        }
        const PlaneFill fill = planeFill(line, context, planeShadeValue, highlighted);
        usePen(canvas, gdi::PenStyle::Null, 0);
        usePattern(canvas, shadingPatterns[std::size_t(fill.pattern)]);
        useForeground(canvas, fill.foreground);
        useBackground(canvas, fill.background);
        canvas.polygon(std::span<const gdi::Point>(vertices.data(), n));
    }
}

} // namespace kuvix
