#pragma once
// The commands that change how the sheet shows the scene, and the whole-scene turns.
#include "editor/session.h"
#include "core/text/transforms.h"
#include "editor/scene_turns.h"

namespace kuvix::editor {

void toggleGrid(Editor& editor);
void toggleBackground(Editor& editor);
void toggleCounterclockwise(Editor& editor);
void labelDialog(Editor& editor);

enum class Zoom { In, Out };
void zoomButton(Editor& editor, Zoom zoom);
void zoomTool(Editor& editor);
void zoomToFramePixels(Editor& editor, win::Point corner1, win::Point corner2);

// Menus 40-42 (quarter turns) and 44-46 (eighth turns in the menu's sense).
void quarterTurnCommand(Editor& editor, Axis axis);
void eighthTurnCommand(Editor& editor, Axis axis);
// Buttons 109-114: the sense is the button's, the menu's check mark stays.
void eighthTurnButton(Editor& editor, Axis axis, Sense sense);
void transferViewCommand(Editor& editor);

namespace labelDialogControl {
inline constexpr int points = 10;
inline constexpr int lines = 11;
inline constexpr int text = 12;
inline constexpr int off = 13;
inline constexpr int close = 14;
} // namespace labelDialogControl

} // namespace kuvix::editor
