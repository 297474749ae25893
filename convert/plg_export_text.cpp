/*
 * Turns a scene into PLG text, built up in one string. The points come before the line entries and
 * in table order, because an entry names its points by their place in that order.
 */
#include "convert/plg_export_text.h"

#include "core/text/number_format.h"
#include "platform/gdi/default_palette.h"

#include <cmath>
#include <cstdio>

namespace kuvix {

namespace {

constexpr int polylineCodeOffset = 0x30;

// floor(5v) in the number form; adding 0 turns a negative zero into a plain one.
std::string scaledCoordinate(double value)
{
    // Floor rounds down, not towards zero: 1.25 gives 6, but -0.1 gives -1.
    return formatNumber(std::floor(5 * value) + 0.0);
}

} // namespace

int plgColourCode(const LineEntry& entry)
{
    const int index = gdi::nearestPaletteIndex(gdi::Colour{entry.red, entry.green, entry.blue});
    // Palette index 5 is written as 0x0005 for a plane and as 0x0035 for a polyline.
    return entry.isPlane ? index : index + polylineCodeOffset;
}

std::string plgText(const Scene& scene)
{
    std::string text = "Converted_3DL_object " + std::to_string(scene.pointCount) + " " +
                       std::to_string(scene.lineCount) + "\r\n";
    for (std::int32_t k = 1; k <= scene.pointCount; ++k) {
        const Point3& point = scene.points[std::size_t(k)];
        text += scaledCoordinate(point.x) + " " + scaledCoordinate(point.y) + " " + scaledCoordinate(point.z) + "\r\n";
    }
    for (std::int32_t k = 1; k <= scene.lineCount; ++k) {
        const LineEntry& entry = scene.lines[std::size_t(k)];
        char code[8];
        // The mask keeps the code to four digits, so with "0x" and the final zero it takes 7 of
        // the 8 characters.
        std::snprintf(code, sizeof code, "0x%04X", unsigned(plgColourCode(entry)) & 0xFFFFu);
        text += code;
        text += " " + std::to_string(entry.count);
        for (std::int32_t position = 1; position <= entry.count; ++position)
            text += " " + std::to_string(scene.pointOf(k, position) - 1);
        text += "\r\n";
    }
    return text;
}

} // namespace kuvix
