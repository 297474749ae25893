/*
 * Holds the constant table that ties each editor action to its menu, toolbar and pop-up ids, and
 * runs an action from its row. A caller turns an id into a row with one of the lookups, then hands
 * the row to runAction together with the source it came from. The source and the row's BeginsFrom
 * flags decide whether beginAction precedes the handler and whether endAction follows it. The
 * items of the framed pop-up sit in a second, smaller table, because their handlers also need the
 * press and release points.
 */
#include "editor/editor_actions.h"

#include "editor/file_actions.h"
#include "editor/windowless/frame.h"
#include "editor/framed_operations.h"
#include "editor/line_tools.h"
#include "editor/menu_table.h"
#include "editor/plane_definition.h"
#include "editor/point_tools.h"
#include "editor/sheet_commands.h"
#include "editor/toolbar.h"
#include "editor/undo.h"
#include "viewer/language_names.h"

#include <array>

namespace kuvix::editor {

namespace {

// The flags stand in the order menu, toolbar, popup: {true, false, true} begins from the menu and
// the pop-up but not from a button. With none, the handler runs bare from every source.
constexpr BeginsFrom none{};
constexpr BeginsFrom fromMenu{true, false, false};
constexpr BeginsFrom fromToolbar{false, true, false};
constexpr BeginsFrom fromMenuAndToolbar{true, true, false};
constexpr BeginsFrom fromMenuAndPopup{true, false, true};
constexpr BeginsFrom fromAll{true, true, true};

// The table stores plain functions that take only the editor, so each axis, sense or zoom
// direction needs a small function of its own.
void quarterTurnX(Editor& editor) { quarterTurnCommand(editor, Axis::X); }
void quarterTurnY(Editor& editor) { quarterTurnCommand(editor, Axis::Y); }
void quarterTurnZ(Editor& editor) { quarterTurnCommand(editor, Axis::Z); }
void eighthTurnX(Editor& editor) { eighthTurnCommand(editor, Axis::X); }
void eighthTurnY(Editor& editor) { eighthTurnCommand(editor, Axis::Y); }
void eighthTurnZ(Editor& editor) { eighthTurnCommand(editor, Axis::Z); }
// Unlike the eighth turns above, these pass their sense explicitly, so each axis takes two toolbar
// rows.
void turnXCounterclockwise(Editor& editor) { eighthTurnButton(editor, Axis::X, Sense::Counterclockwise); }
void turnXClockwise(Editor& editor) { eighthTurnButton(editor, Axis::X, Sense::Clockwise); }
void turnYClockwise(Editor& editor) { eighthTurnButton(editor, Axis::Y, Sense::Clockwise); }
void turnYCounterclockwise(Editor& editor) { eighthTurnButton(editor, Axis::Y, Sense::Counterclockwise); }
void turnZCounterclockwise(Editor& editor) { eighthTurnButton(editor, Axis::Z, Sense::Counterclockwise); }
void turnZClockwise(Editor& editor) { eighthTurnButton(editor, Axis::Z, Sense::Clockwise); }
void zoomIn(Editor& editor) { zoomButton(editor, Zoom::In); }
void zoomOut(Editor& editor) { zoomButton(editor, Zoom::Out); }
void helpWindow(Editor& editor) { viewer::helpCommand(editor.program); }

using namespace command;
namespace b = button;

// The pop-up's point tools name their undo in words of their own; its line tools, like the
// menu and the toolbar, take the menu item's text.
constexpr std::array actions{
    EditorAction{newScene, 0, 0, {}, newSceneCommand, fromMenu},
    EditorAction{load, b::load, 0, {}, loadCommand, fromMenuAndToolbar},
    EditorAction{save, 0, 0, {}, saveCommand, none},
    EditorAction{stencil, 0, 0, {}, stencilCommand, none},
    EditorAction{importMetafile, 0, 0, {}, importMetafileCommand, fromMenu},
    EditorAction{0, b::textView, 0, {}, textViewCommand, none},
    EditorAction{preview, b::preview, 0, {}, togglePreview, none},
    EditorAction{undo, b::undo, 14, {}, undoCommand, none},
    EditorAction{enterPoints, 0, 0, {}, nullptr, fromMenu},
    EditorAction{movePoint, b::movePoint, 8, {"Punkte verschieben", "Move points"}, movePointTool, fromAll},
    EditorAction{insertPoint, b::insertPoint, 9, {"Punkt einfügen", "Insert point"}, insertPointTool, fromAll},
    EditorAction{command::deletePoint, b::deletePoint, 10, {"Punkt löschen", "Erase point"}, deletePointTool,
                 fromAll},
    EditorAction{tie, 0, 7, {"Punkte verbinden", "Tie points"}, tieTool, fromMenuAndPopup},
    EditorAction{untie, 0, 2, {"Verbindung aufheben", "Untie points"}, untieTool, fromMenuAndPopup},
    EditorAction{findLine, 0, 1, {}, findLineTool, fromMenu},
    EditorAction{moveLine, b::moveLine, 3, {}, moveLineTool, fromAll},
    EditorAction{closeLine, b::closeLine, 4, {}, closeLineCommand, fromAll},
    EditorAction{beginNextLine, b::beginNextLine, 5, {}, beginNextLineCommand, fromAll},
    EditorAction{command::deleteLine, 0, 0, {}, deleteLineTool, fromMenu},
    EditorAction{planeDefinition, b::planeDefinition, 0, {}, planeDefinitionCommand, fromMenuAndToolbar},
    EditorAction{centreZero, 0, 0, {}, centreZeroCommand, fromMenu},
    EditorAction{moveZero, 0, 0, {}, moveZeroTool, fromMenu},
    EditorAction{zoom, 0, 12, {}, zoomTool, none},
    EditorAction{0, b::zoomIn, 0, {}, zoomIn, none},
    EditorAction{0, b::zoomOut, 0, {}, zoomOut, none},
    EditorAction{standardDepth, 0, 0, {}, standardDepthTool, none},
    EditorAction{turn90X, 0, 0, {}, quarterTurnX, none},
    EditorAction{turn90Y, 0, 0, {}, quarterTurnY, none},
    EditorAction{turn90Z, 0, 0, {}, quarterTurnZ, none},
    EditorAction{turn45X, 0, 0, {}, eighthTurnX, none},
    EditorAction{turn45Y, 0, 0, {}, eighthTurnY, none},
    EditorAction{turn45Z, 0, 0, {}, eighthTurnZ, none},
    EditorAction{0, b::turnXCounterclockwise, 0, {}, turnXCounterclockwise, none},
    EditorAction{0, b::turnXClockwise, 0, {}, turnXClockwise, none},
    EditorAction{0, b::turnYClockwise, 0, {}, turnYClockwise, none},
    EditorAction{0, b::turnYCounterclockwise, 0, {}, turnYCounterclockwise, none},
    EditorAction{0, b::turnZCounterclockwise, 0, {}, turnZCounterclockwise, none},
    EditorAction{0, b::turnZClockwise, 0, {}, turnZClockwise, none},
    EditorAction{counterclockwise, 0, 0, {}, toggleCounterclockwise, none},
    EditorAction{labels, b::labels, 0, {}, labelDialog, none},
    EditorAction{grid, b::grid, 0, {}, toggleGrid, none},
    EditorAction{syntaxAnalysis, 0, 0, {}, syntaxAnalysisCommand, none},
    // Adopting the view from the toolbar can be undone; from the menu it cannot.
    EditorAction{command::transferView, b::transferView, 0, {}, transferViewCommand, fromToolbar},
    EditorAction{unlimitedUndo, 0, 0, {}, toggleUnlimitedUndo, none},
    EditorAction{background, 0, 0, {}, toggleBackground, none},
    EditorAction{command::help, 0, 0, {}, helpWindow, none},
};

// Gives framedSelectionMenu the signature of a FrameAction handler: the frame goes in as corners
// in doubles, the release once more as the point it was.
void framedSelection(Editor& editor, win::Point press, win::Point release)
{
    framedSelectionMenu(editor, orderedFrame({double(press.x), double(press.y)}, {double(release.x), double(release.y)}),
                        release);
}

// These item numbers are separate from popupItem in the table above: 1 is drawRectangle here but
// findLineTool there. An id must therefore go to the lookup that belongs to the pop-up it came
// from.
constexpr std::array frameActions{
    FrameAction{1, drawRectangle},
    FrameAction{2, drawBox},
    FrameAction{3, framedSelection},
    FrameAction{4, zoomToFramePixels},
};

// One search serves all three kinds of id, since the caller names the field to compare. The first
// matching row wins, so an id must stand in one row only. The result points into the constant
// table and stays valid for the whole run.
const EditorAction* find(int EditorAction::*field, int id)
{
    // 0 means "no such id" in a row, so it must not be searched for: button 0 would otherwise
    // match the very first row and start newSceneCommand.
    if (id == 0)
        return nullptr;
    for (const EditorAction& action : actions)
        if (action.*field == id)
            return &action;
    return nullptr;
}

bool begins(const EditorAction& action, ActionSource source)
{
    switch (source) {
    case ActionSource::Menu: return action.begins.menu;
    case ActionSource::Toolbar: return action.begins.toolbar;
    case ActionSource::Popup: return action.begins.popup;
    }
    // Reached only by a value outside the enumeration; the action then runs without beginAction.
    return false;
}

} // namespace

std::span<const EditorAction> editorActions() { return actions; }

const EditorAction* actionOfCommand(int command) { return find(&EditorAction::command, command); }
const EditorAction* actionOfButton(int button) { return find(&EditorAction::button, button); }
const EditorAction* actionOfPopupItem(int item) { return find(&EditorAction::popupItem, item); }

// Needs no test for 0 as find does, because no row here has item 0; an unknown item simply runs
// off the end of the table.
const FrameAction* actionOfFramePopupItem(int item)
{
    for (const FrameAction& action : frameActions)
        if (action.popupItem == item)
            return &action;
    return nullptr;
}

// Example: zoom chosen from the menu neither begins nor ends; preview from its button runs bare
// and then ends; closeLine from the pop-up begins, runs and ends.
void runAction(Editor& editor, const EditorAction& action, ActionSource source)
{
    const bool begun = begins(action, source);
    if (begun) {
        // Only the pop-up uses the row's own undo text, and then passes command 0: movePoint from
        // the pop-up begins with its two-language text, from the menu with its command id and an
        // empty text. closeLine has no text, so its pop-up item begins with the command id too.
        if (source == ActionSource::Popup && !action.undoText.empty())
            beginAction(editor, 0, action.undoText);
        else
            beginAction(editor, action.command, {});
    }
    // enterPoints has no handler: from the menu it begins an action and ends it at once.
    if (action.handler)
        action.handler(editor);
    // findLine from the pop-up is not begun but is still ended here; only a bare menu start skips
    // the ending.
    if (begun || source != ActionSource::Menu)
        endAction(editor);
}

} // namespace kuvix::editor
