/*
 * Scans the whole default palette linearly for the closest entry, keeping the best so far.
 */
#include "platform/gdi/default_palette.h"

namespace kuvix::gdi {

int nearestPaletteIndex(Colour colour)
{
    int best = 0;
    int bestDistance = 0;
    for (int index = 0; index < int(defaultPalette.size()); ++index) {
        const Colour& entry = defaultPalette[std::size_t(index)];
        int red = int(entry.red) - colour.red;
        int green = int(entry.green) - colour.green;
        int blue = int(entry.blue) - colour.blue;
        int distance = red * red + green * green + blue * blue;
        // Strictly less keeps the earlier entry: (64, 0, 0) is 4096 from both 0 and 1, giving 0.
        if (index == 0 || distance < bestDistance) {
            best = index;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace kuvix::gdi
