#pragma once
// The four interactive steps the framed operations share, each a loop of its own nested in
// the editor's loop, drawing over the sheet in the inverting mode and ending on the event
// it is made for: moving an outline of the frame, moving the marked points' box up or down
// in a side view, the angle dial, and a second frame. Beside them the wait for a turning
// centre. While they wait, the sheet's caption shows their prompt alone. Escape gives up
// any of them (none as the result), and so does the right button in those where it means
// nothing else; the operation that waits then leaves the scene as it found it.
#include "editor/frame.h"
#include "editor/session.h"

#include <optional>
#include <string_view>

namespace kuvix::editor {

// The model position of a sheet pixel, and a point's sheet pixel (not rounded).
SheetXY modelOfPixel(const Editor& editor, SheetXY pixel);
SheetXY pixelOfModel(const Editor& editor, double x, double y);

// Moves an outline of the frame's size with the mouse, starting on the frame's centre,
// until the left button is released: the pixel offset of the mouse from the centre.
std::optional<PixelOffset> moveFrame(Editor& editor, const Frame& frame, std::string_view prompt);
// The model distance the frame's centre was moved by an offset of moveFrame.
SheetXY modelOffset(const Editor& editor, const Frame& frame, PixelOffset offset);

// Shows the side view (every point (x, y, z) as (x, z, -y)) with the red line, and moves
// the box of the marked points up or down until the left button is released; the view is
// turned back. The change of depth: dragging up gives a positive value.
std::optional<double> pickDepthOffset(Editor& editor, std::string_view prompt);

// The angle dial on the frame until the left button is released: whole degrees, 1 where
// the pointer started.
std::optional<int> pickAngle(Editor& editor, const Frame& frame, std::string_view prompt);

// A second frame dragged with the left button; notPressed when the loop ended before the
// button went down. The corners are as dragged (not ordered). None after Escape.
std::optional<Frame> dragTargetFrame(Editor& editor, std::string_view prompt);

// The wait for the turning centre: the sheet pixel of a left-button release; none when a
// right-button release, Escape or a system key ended the wait.
std::optional<SheetXY> waitForCentre(Editor& editor, std::string_view prompt);

} // namespace kuvix::editor
