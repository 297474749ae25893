#pragma once
// The framed selection: the pop-up of the operations on the lines and points inside a
// frame dragged on the sheet, and the operations that change the scene in place. The
// sweeps and copies are in framed_sweeps.h.
#include "editor/windowless/frame.h"
#include "editor/windowless/framed_menu.h"
#include "editor/windowless/framed_selection.h"
#include "editor/session.h"

#include <optional>

namespace kuvix::editor {

// Shows the pop-up at the mouse (`at`, sheet pixels) and runs the chosen operation; a pop-up
// closed without a choice changes nothing. Every operation begins its action with its
// description and ends with no point marked; the caller ends the action.
void framedSelectionMenu(Editor& editor, const Frame& frame, win::Point at);

// One operation on the frame, as the pop-up runs it after beginAction.
void runFramedOperation(Editor& editor, FramedItem item, const Frame& frame);

// The framed points of the scene as it is now.
FramedPoints framedPointsOf(const Editor& editor, const Frame& frame);

// Repairs the lines after a framed change (gaps closed, empty entries removed), with the
// messages of the repair.
void repairLines(Editor& editor);
// The end of a framed change of the lines: the marks cleared, the lines repaired.
void endFramedChange(Editor& editor);

// Where the framed lines go: the frame is moved to its destination on the sheet (prompt
// `where`), the framed lines are marked, then the marked box is moved in depth (prompt
// `depth`). The model distance; none when either wait ended without a release.
struct ModelShift {
    double x = 0, y = 0, z = 0;
};
std::optional<ModelShift> pickLinesDestination(Editor& editor, const Frame& frame, Bilingual where, Bilingual depth);

} // namespace kuvix::editor
