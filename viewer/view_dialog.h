#pragma once
// The view dialog over the view window: keeps what is shown as a saved view in the current
// 3DL file, as a bitmap handed to the paint program, or as a metafile.
#include "platform/gdi/canvas.h"
#include "viewer/program.h"

#include <string>

namespace kuvix::gdi {
class RasterCanvas;
}

namespace kuvix::viewer {

// Ids of the dialog's buttons.
namespace viewDialogControl {
inline constexpr int saveView = 100;
inline constexpr int bitmap = 101;
inline constexpr int metafile = 102;
inline constexpr int cancel = 103;
} // namespace viewDialogControl

// Runs the dialog over the open view window, with the mouse position in the window's
// client pixels. Saving a view leaves the dialog open; the two exports and Cancel end it.
void viewDialog(Program& program, gdi::Point mouse);

// Asks for a keyword and puts the line of the view as drawn now into the OPTIONS block of
// the current file, which is rewritten; the scene in memory keeps its saved views until the
// file is loaded again. A current file that does not exist yet (the start object is shown)
// first receives the scene itself, so that the view is not saved into an empty file.
void saveViewUnderKeyword(Program& program, gdi::Point mouse);

// Asks for a file name, writes the last drawn frame as a bitmap file and starts the paint
// program with it.
void saveViewAsBitmap(Program& program);

// Asks for a file name and draws one frame of the view into a metafile of that name.
void saveViewAsMetafile(Program& program);

// What writeBitmapFile reports. The first three values are those of the old desktop's
// routine, which had no way to notice a failed write; a file that cannot be created or
// written completely is reported too, so that it is never taken for a saved picture.
enum class BitmapReport { Done = 0, OutOfMemory = 1, NoPixelData = 2, CannotWrite = 3 };

// Writes a bitmap as a bitmap file. Format 0 asks for the bitmap's own depth without
// compression; any other value carries bits per pixel in its high byte and a compression
// code in its low byte, and only the bitmap's own depth uncompressed can be delivered.
// When why is given, a failure puts there which file it was and why ("NAME: reason").
BitmapReport writeBitmapFile(const std::string& name, int format, const gdi::RasterCanvas& bitmap,
                             std::string* why = nullptr);

} // namespace kuvix::viewer
