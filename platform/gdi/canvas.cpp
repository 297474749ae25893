#include "platform/gdi/canvas.h"

#include "platform/gdi/default_palette.h"

namespace kuvix::gdi {

// A palette device keeps the default palette realised, so both kinds of device answer
// from it.
int Canvas::nearestPaletteIndex(Colour colour) const
{
    return gdi::nearestPaletteIndex(colour);
}

} // namespace kuvix::gdi
