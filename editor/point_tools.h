#pragma once
// Points on the sheet: entry by click, rectangle and box from a frame, and the point tools.
#include "editor/session.h"

namespace kuvix::editor {

// A left-button release within 3 pixels of its press.
void enterPointByClick(Editor& editor, win::Point release);

// Frame pop-up items 1 and 2, from the press to the release position.
void drawRectangle(Editor& editor, win::Point press, win::Point release);
void drawBox(Editor& editor, win::Point press, win::Point release);

void movePointTool(Editor& editor);
void insertPointTool(Editor& editor);
void deletePointTool(Editor& editor);
void standardDepthTool(Editor& editor);
// The side view's red line down the sheet's middle and its ticks every 20 pixels with the
// depth they stand for, over a redrawn sheet.
void drawDepthRuler(Editor& editor);
void centreZeroCommand(Editor& editor);
void moveZeroTool(Editor& editor);

} // namespace kuvix::editor
