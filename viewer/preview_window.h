#pragma once
// The editor's preview: a small topmost window with the view window's navigation, driven
// one step at a time from the editor's own loop instead of a loop of its own.
#include "viewer/program.h"

namespace kuvix::viewer {

// Opens the preview at the top right of the screen with its buffer, and takes the drawing
// angles from the degree fields. The navigation function is kept from before.
void openPreview(Program& program);

// Closes the preview and frees its buffer; nothing happens when it is not open.
void closePreview(Program& program);

// After the editor saw the preview resized: the buffer takes the new client size.
void resizePreview(Program& program);

// One step, called on every turn of the editor's loop. With the mouse inside the preview
// it navigates as the view window does (names instead of values in the caption, no stereo
// tuning, no dialog) and draws a frame; outside it draws only when asked to.
enum class Redraw { WhenMouseInside, Always };
void previewStep(Program& program, Redraw redraw);

} // namespace kuvix::viewer
