/*
 * Hands the program's scene, view and navigation buffers to drawScene, which does the drawing.
 */
#include "viewer/draw_view.h"

#include "core/draw_scene.h"

namespace kuvix::viewer {

void drawView(gdi::Canvas& canvas, Program& program)
{
    drawScene(canvas, program.scene, program.view, program.navigation.render, program.navigation.scratch);
}

} // namespace kuvix::viewer
