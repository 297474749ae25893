#pragma once
// The plane definition dialog of the highlighted line.
#include "editor/session.h"

namespace kuvix::editor {

// The dialog for the highlighted line (0: the template for the framed lines): plane or not,
// and its colour; a plane is closed afterwards.
void planeDefinitionDialog(Editor& editor);

// Menu 29 and button 121: refused for a line of fewer than 3 points.
void planeDefinitionCommand(Editor& editor);

namespace planeDialogControl {
inline constexpr int text = 10;
inline constexpr int label = 11;
inline constexpr int yes = 12;
inline constexpr int no = 13;
inline constexpr int colour = 14;
inline constexpr int ok = 15;
} // namespace planeDialogControl

} // namespace kuvix::editor
