#pragma once
// The editor's actions as one table: every action names the menu command, the toolbar
// button and the item of the sheet's pop-up that start it, so that the three run the same
// handler with the same undo record.
#include "editor/session.h"

#include <span>

namespace kuvix::editor {

// Where an action was started from; the toolbar and the pop-up always end the action after
// the handler (a button or a pop-up item never leaves a tool's greyed menu behind), the menu
// only when it began one. Leaving the editor is no action: the loop ends on it.
enum class ActionSource { Menu, Toolbar, Popup };

// Which starts run the handler after beginAction; the others run it bare.
struct BeginsFrom {
    bool menu = false;
    bool toolbar = false;
    bool popup = false;
};

struct EditorAction {
    int command = 0;   // its menu command (menu_table.h), 0 for none
    int button = 0;    // its toolbar button (toolbar.h), 0 for none
    int popupItem = 0; // its item in the sheet's pop-up, 0 for none
    // The undo item's text when the pop-up begins the action; empty, or from the menu and
    // the toolbar, the menu item's own text names the undo.
    Bilingual undoText{};
    void (*handler)(Editor&) = nullptr; // none for an action that only begins and ends
    BeginsFrom begins{};
};

std::span<const EditorAction> editorActions();

// The items of the pop-up after a framed drag: each works on the frame from the press to
// the release and runs bare; the drag's ending ends the action.
struct FrameAction {
    int popupItem = 0;
    void (*handler)(Editor&, win::Point press, win::Point release) = nullptr;
};
const FrameAction* actionOfFramePopupItem(int item);

// The action of a menu command, a toolbar button or a pop-up item; none for an unknown id.
const EditorAction* actionOfCommand(int command);
const EditorAction* actionOfButton(int button);
const EditorAction* actionOfPopupItem(int item);

// Runs an action as its source starts it: beginAction when the source begins it, the
// handler, and endAction as the source ends it.
void runAction(Editor& editor, const EditorAction& action, ActionSource source);

} // namespace kuvix::editor
