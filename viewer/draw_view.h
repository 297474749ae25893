#pragma once
#include "viewer/program.h"

namespace kuvix::gdi {
class Canvas;
}

namespace kuvix::viewer {

// Draws the scene as it stands into a canvas of any kind (the buffer, a metafile): the
// colours and options in effect and the scene's extent for the label size.
void drawView(gdi::Canvas& canvas, Program& program);

} // namespace kuvix::viewer
