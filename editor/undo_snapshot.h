#pragma once
// The snapshot of one level of undo: points (coordinates and labels) and line entries as
// they were when the last action began.
#include "editor/editor_state.h"

namespace kuvix::editor {

// Replaces the snapshot by the scene's points 1..pointCount and entries 1..lineCount. On
// running out of memory it throws std::bad_alloc and leaves nothing saved, so a restore
// never uses a partial snapshot.
void takeSnapshot(const Scene& scene, UndoSnapshot& snapshot);

// Whether there is something to put back (both saved counts above 0).
bool hasSnapshot(const UndoSnapshot& snapshot);

// Puts the snapshot back: counts, points and entries. The tables are grown first when the
// snapshot is larger than they are now (after New or a load); labels come back as they were.
void restoreSnapshot(Scene& scene, const UndoSnapshot& snapshot);

} // namespace kuvix::editor
