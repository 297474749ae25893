#pragma once
// The editor, the "Tool" window of kuvix: a flat drawing sheet with a menu bar and a
// toolbar, on which points, lines and planes are drawn. It takes over the program's scene
// and hands it back to the viewer through the transfer file.
#include "editor/editor_state.h"
#include "viewer/program.h"

namespace kuvix::editor {

// Loads the 46 toolbar pictures, once at start-up.
void loadToolbarBitmaps(EditorState& state);

// Opens the editor on the program's scene and runs its loop until the user leaves it; the
// scene is then what the transfer file "noname.txt" holds, which is the current file. The
// control panel, when there is one, is disabled meanwhile; the caller refreshes it.
void runEditor(viewer::Program& program, EditorState& state);

} // namespace kuvix::editor
