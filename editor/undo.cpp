/*
 * Records what an action can be undone to and carries the undo out. In the unlimited mode
 * recordUndo stores a snapshot of the scene in the editor state and names the action in the undo
 * menu item; otherwise the item names the last point. undoCommand reads that menu text back to
 * decide between restoring the snapshot and deleting the last point, so the text is state and not
 * just a caption. recordUndo has to run before the action changes the scene.
 */
#include "editor/undo.h"

#include "editor/menu_table.h"
#include "editor/scene_edits.h"
#include "editor/undo_snapshot.h"
#include "platform/win/menu.h"

#include <new>

namespace kuvix::editor {

namespace {

// removesLastPoint searches the menu text for these words, so a change here must be made there
// too.
constexpr Bilingual lastPoint{"Rückgängig: Letzter Punkt", "Undo: Last point"};

void setUndoText(Editor& editor, std::string text)
{
    editor.state.menuTexts[std::size_t(command::undo)] = std::move(text);
    win::setMenuItem(editor.state.windows.frame, command::undo, editor.state.menuTexts[command::undo]);
}

// Both languages are searched, so the answer does not depend on which one was active when the text
// was set.
bool removesLastPoint(const Editor& editor)
{
    const std::string& text = editor.state.menuTexts[std::size_t(command::undo)];
    return text.find("Letzter Punkt") != std::string::npos || text.find("Last point") != std::string::npos;
}

} // namespace

bool recordUndo(Editor& editor, int commandId, std::string_view description)
{
    EditorState& state = editor.state;
    if (!editor.program.settings.has(option::unlimitedUndo)) {
        setUndoText(editor, std::string(editor.text(lastPoint)));
        return true;
    }
    try {
        // takeSnapshot empties state.undo before it copies, so running out of memory leaves no
        // older scene behind that a later undo could restore.
        takeSnapshot(editor.scene(), state.undo);
    } catch (const std::bad_alloc&) {
        errorMessage(editor, {"Fehler bei der UNDO-Definition. Zu wenig Speicher?",
                              "Error while UNDO-definition. Too little memory?"});
        return false;
    }
    const bool german = editor.language() == Language::German;
    std::string text = german ? "Rückgängig" : "Undo";
    if (!description.empty()) {
        const std::size_t bar = description.find('|');
        text += ": ";
        text += german ? description.substr(bar == std::string_view::npos ? description.size() : bar + 1)
                       : description.substr(0, bar);
    } else if (commandId > 0) {
        text += ": " + state.menuTexts[std::size_t(commandId)];
    }
    setUndoText(editor, text);
    return true;
}

void undoCommand(Editor& editor)
{
    EditorState& state = editor.state;
    Scene& scene = editor.scene();
    // Restoring sets the text to the last point, so a second undo in a row fails this test and
    // deletes a point instead of restoring the same snapshot again.
    if (editor.program.settings.has(option::unlimitedUndo) && !removesLastPoint(editor) && hasSnapshot(state.undo)) {
        restoreSnapshot(scene, state.undo);
        // The order matters: fitToPoints sets the span, resetView derives positions and ranges
        // from it, and the scroll bars then show those.
        fitToPoints(state.view, scene);
        resetView(state.view);
        writeScrollBars(editor);
        setUndoText(editor, std::string(editor.text(lastPoint)));
        redrawSheet(editor);
        state.sceneChanged = true;
        return;
    }
    if (scene.pointCount < 1)
        return;
    // A line begun and still empty is where the next clicks go; the point deletion would
    // take it as a line of fewer than 2 points, and the clicks would then run on in the
    // line before it.
    const bool newLineBegun = scene.lineCount >= 1 && scene.lines[std::size_t(scene.lineCount)].count == 0;
    deletePointTidily(scene, scene.pointCount);
    // The empty line is begun again only if the deletion removed it; if the last line is still
    // empty, a second one would be too many.
    if (newLineBegun && (scene.lineCount == 0 || scene.lines[std::size_t(scene.lineCount)].count != 0))
        beginNextLine(scene);
    showCounts(editor);
    state.sceneChanged = true;
    redrawSheet(editor);
}

// Snapshot and undo text stay as they are. After switching on, a text naming the last point still
// makes undoCommand delete points until recordUndo runs again.
void toggleUnlimitedUndo(Editor& editor)
{
    editor.program.settings.optionFlags ^= option::unlimitedUndo;
    win::checkMenuItem(editor.state.windows.frame, command::unlimitedUndo,
                       editor.program.settings.has(option::unlimitedUndo) ? win::Check::Checked
                                                                          : win::Check::Unchecked);
}

} // namespace kuvix::editor
