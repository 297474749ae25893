#pragma once
// Undo in its two modes: with the unlimited-undo bit off it removes the last point; with it
// on it puts back the snapshot the last action took.
#include "editor/session.h"

namespace kuvix::editor {

// The undo part of beginAction: names the undo item and, in the unlimited mode, takes the
// snapshot. Returns false when memory ran out (the message was shown).
bool recordUndo(Editor& editor, int commandId, Bilingual description);

// Menu 13, button 107, pop-up item 14.
void undoCommand(Editor& editor);

// Menu 54: the settings bit and its check mark.
void toggleUnlimitedUndo(Editor& editor);

} // namespace kuvix::editor
