/*
 * Runs the editor from opening to leaving. runEditor silences the viewer's panel, opens the
 * windows and the current file, and stays in mainLoop until leaveEditor has written the transfer
 * file; it then removes the windows and loads that file into the viewer. The loop sends each
 * message to the menu, toolbar, pop-up or mouse code. These share EditorState: pressPending marks
 * a click or frame in progress, and consumed keeps a release that belongs to a command from
 * entering a point.
 */
#include "editor/editor.h"

#include "core/read_3dl.h"
#include "editor/file_actions.h"
#include "editor/framed_operations.h"
#include "editor/line_tools.h"
#include "editor/menu_table.h"
#include "editor/plane_definition.h"
#include "editor/point_tools.h"
#include "editor/sheet_commands.h"
#include "editor/toolbar.h"
#include "editor/undo.h"
#include "platform/win/application.h"
#include "platform/win/control.h"
#include "platform/win/file_lookup.h"
#include "platform/win/menu.h"
#include "platform/win/message_queue.h"
#include "platform/win/ui.h"
#include "platform/win/window.h"
#include "viewer/language_names.h"
#include "viewer/preview_window.h"
#include "viewer/scene_files.h"

#include <cstdlib>

namespace kuvix::editor {

namespace {

// Keeps an own copy of the table's texts in the state, because the editor changes some of them
// while it runs; the table itself stays as it is.
void fillMenu(Editor& editor)
{
    EditorState& state = editor.state;
    const MenuTable& table = menuTable(editor.language());
    state.menuTexts.assign(table.begin(), table.end());
    win::setMenuFromTable(state.windows.frame, table);
    // Grid and background are checked outright, which holds only because openEditor sets gridOn
    // and blackSheet to true before it creates the windows. The undo option comes from the
    // settings and may be either.
    win::checkMenuItem(state.windows.frame, command::grid, win::Check::Checked);
    win::checkMenuItem(state.windows.frame, command::background, win::Check::Checked);
    win::checkMenuItem(state.windows.frame, command::unlimitedUndo,
                       editor.program.settings.has(option::unlimitedUndo) ? win::Check::Checked
                                                                          : win::Check::Unchecked);
}

// The sheet fills the frame's client area right of the toolbar.
win::Rect sheetRect(const Editor& editor)
{
    // The toolbar's width depends on the client height, so the left edge is worked out anew each
    // time. At least one pixel remains each way: a client 60 wide with a left edge of 80 gives
    // width 1, not -20.
    const win::Size client = win::clientSize(editor.state.windows.frame);
    const int left = toolbarLayout(client.height).sheetLeft();
    return {left, 0, std::max(1, client.width - left), std::max(1, client.height)};
}

void createWindows(Editor& editor)
{
    EditorState& state = editor.state;
    win::Application& app = editor.desktop().app;
    const win::Size screen = win::screenSize(app);
    win::WindowSpec frame;
    frame.caption = "Kuvix: Tool!";
    frame.rect = {0, 0, screen.width, screen.height};
    frame.style = win::WindowStyle::Caption | win::WindowStyle::SystemMenu | win::WindowStyle::SizingBorder |
                  win::WindowStyle::MinimiseBox | win::WindowStyle::MaximiseBox;
    // The frame stays hidden until it has its menu and is then shown maximised. The sheet's
    // rectangle is taken from the client area, so it must be worked out after both.
    frame.show = win::ShowState::Hidden;
    frame.background = gdi::Colour{128, 128, 128};
    state.windows.frame = win::createWindow(app, frame);
    fillMenu(editor);
    win::showWindow(state.windows.frame, win::ShowState::Maximised);
    createToolbar(editor);

    win::WindowSpec sheet;
    sheet.kind = win::WindowKind::Document;
    sheet.parent = state.windows.frame;
    sheet.caption = std::string(idleTaskText(editor.language()));
    sheet.rect = sheetRect(editor);
    sheet.style = win::WindowStyle::Caption | win::WindowStyle::SystemMenu | win::WindowStyle::MinimiseBox |
                  win::WindowStyle::MaximiseBox | win::WindowStyle::VerticalScroll |
                  win::WindowStyle::HorizontalScroll;
    sheet.background = gdi::black;
    state.windows.sheet = win::createWindow(app, sheet);
    win::showWindow(state.windows.sheet, win::ShowState::Normal);
}

void destroyWindows(Editor& editor)
{
    EditorWindows& windows = editor.state.windows;
    if (windows.frame)
        win::destroyWindow(windows.frame);
    // The state outlives the windows, so all its window pointers are cleared, those of the
    // toolbar, sheet and dialog included.
    windows = EditorWindows{};
}

// Fits the sheet back into the frame after it was moved, resized or minimised.
void refitSheet(Editor& editor)
{
    win::Window* sheet = editor.state.windows.sheet;
    // A minimised or maximised sheet is restored first, so that the rectangle compared and set
    // below is that of a normal window.
    if (win::showState(sheet) != win::ShowState::Normal)
        win::showWindow(sheet, win::ShowState::Normal);
    layOutToolbar(editor);
    const win::Rect wanted = sheetRect(editor);
    // The loop calls this function on the sheet's own move and size messages, so the sheet is
    // moved only when it is out of place; a refit that finds it in place causes no further move.
    if (win::windowRect(sheet) != wanted)
        win::moveWindow(sheet, wanted);
    win::invalidateWindow(editor.state.windows.toolbar);
    editor.state.sceneChanged = true;
}

// Leaving: the transfer file is written first; when that fails the editor stays open, so
// nothing drawn is lost.
bool leaveEditor(Editor& editor)
{
    viewer::Program& program = editor.program;
    // The preview is closed even if the writing then fails; the editor stays open without it.
    viewer::closePreview(program);
    if (!writeTransferFile(editor))
        return false;
    // This flag alone ends mainLoop. The loop tests it rather than the return value.
    editor.state.leaving = true;
    return true;
}

// The state survives from one opening to the next, so the switches and the mouse state are reset
// here, before createWindows builds a menu that shows them.
void openEditor(Editor& editor)
{
    viewer::Program& program = editor.program;
    EditorState& state = editor.state;
    state.gridOn = true;
    state.blackSheet = true;
    state.counterclockwise = false;
    state.labelMode = LabelMode::PointNumbers;
    state.standardDepth = 0;
    state.consumed = 0;
    state.pressPending = false;
    state.sceneChanged = false;
    state.leaving = false;
    createWindows(editor);

    // Only a viewer without a current file asks for one; the answer is kept in the settings as the
    // current name.
    if (program.settings.currentFileName.empty())
        program.settings.currentFileName =
            chooseFileToLoad(editor.desktop().host, editor.language(), GemFilter::Without);
    // A copy, so the name tested below is the one that was read, whatever happens to the settings
    // in between.
    const std::string name = program.settings.currentFileName;
    readIntoEditor(editor, name, LoadRule::Reload);
    // A name without an existing file and without points skips afterLoad and leaves an empty sheet
    // to draw on.
    if (program.scene.pointCount > 0 || win::findExisting(name))
        afterLoad(editor);

    endAction(editor);
    writeScrollBars(editor);
    // The current line is entry lineCount, so the last line read starts out highlighted.
    state.highlightedLine = program.scene.lineCount;
    win::focusWindow(state.windows.sheet);
    redrawSheet(editor);
}

// Begins the action where the item needs it but never ends it; the loop calls endAction after
// every pop-up. Items 1, 12 and 14 begin nothing, and numbers without a case, such as 6, do
// nothing.
void popupCommand(Editor& editor, int item)
{
    switch (item) {
    case 1: findLineTool(editor); break;
    // Items with a wording of their own pass command 0 and the text in both languages, parted by a
    // bar; items 3 to 5 pass their command id and an empty text instead.
    case 2: beginAction(editor, 0, "Untie points|Verbindung aufheben"); untieTool(editor); break;
    case 3: beginAction(editor, command::moveLine, ""); moveLineTool(editor); break;
    case 4: beginAction(editor, command::closeLine, ""); closeLineCommand(editor); break;
    case 5: beginAction(editor, command::beginNextLine, ""); beginNextLineCommand(editor); break;
    case 7: beginAction(editor, 0, "Tie points|Punkte verbinden"); tieTool(editor); break;
    case 8: beginAction(editor, 0, "Move points|Punkte verschieben"); movePointTool(editor); break;
    case 9: beginAction(editor, 0, "Insert point|Punkt einfügen"); insertPointTool(editor); break;
    case 10: beginAction(editor, 0, "Erase point|Punkt löschen"); deletePointTool(editor); break;
    case 12: zoomTool(editor); break;
    case 14: undoCommand(editor); break;
    default: break;
    }
}

// Commands that run between beginAction with their own id and endAction.
void editingCommand(Editor& editor, int id, void (*action)(Editor&))
{
    // The action must have returned before endAction runs, so a tool that waits for clicks does
    // all its waiting inside this call.
    beginAction(editor, id, "");
    action(editor);
    endAction(editor);
}

// Commands sent through editingCommand are begun and ended; the others, such as zoom, the turns
// and the switches, run bare and leave the undo record to their handlers.
void menuCommand(Editor& editor, int id)
{
    using namespace command;
    switch (id) {
    case newScene: editingCommand(editor, id, newSceneCommand); break;
    case load: editingCommand(editor, id, loadCommand); break;
    case save: saveCommand(editor); break;
    case stencil: stencilCommand(editor); break;
    case importMetafile: editingCommand(editor, id, importMetafileCommand); break;
    case preview: togglePreview(editor); break;
    case command::leave: break; // handled by the loop
    case undo: undoCommand(editor); break;
    // There is no tool to run: beginning and ending the action is all this command does.
    case enterPoints: beginAction(editor, id, ""); endAction(editor); break;
    case movePoint: editingCommand(editor, id, movePointTool); break;
    case insertPoint: editingCommand(editor, id, insertPointTool); break;
    case command::deletePoint: editingCommand(editor, id, deletePointTool); break;
    case tie: editingCommand(editor, id, tieTool); break;
    case untie: editingCommand(editor, id, untieTool); break;
    case findLine: editingCommand(editor, id, findLineTool); break;
    case moveLine: editingCommand(editor, id, moveLineTool); break;
    case closeLine: editingCommand(editor, id, closeLineCommand); break;
    case beginNextLine: editingCommand(editor, id, beginNextLineCommand); break;
    case command::deleteLine: editingCommand(editor, id, deleteLineTool); break;
    case planeDefinition: editingCommand(editor, id, planeDefinitionCommand); break;
    case centreZero: editingCommand(editor, id, centreZeroCommand); break;
    case moveZero: editingCommand(editor, id, moveZeroTool); break;
    case zoom: zoomTool(editor); break;
    case standardDepth: standardDepthTool(editor); break;
    case turn90X: quarterTurnCommand(editor, Axis::X); break;
    case turn90Y: quarterTurnCommand(editor, Axis::Y); break;
    case turn90Z: quarterTurnCommand(editor, Axis::Z); break;
    case turn45X: eighthTurnCommand(editor, Axis::X); break;
    case turn45Y: eighthTurnCommand(editor, Axis::Y); break;
    case turn45Z: eighthTurnCommand(editor, Axis::Z); break;
    case counterclockwise: toggleCounterclockwise(editor); break;
    case labels: labelDialog(editor); break;
    case grid: toggleGrid(editor); break;
    case syntaxAnalysis: syntaxAnalysisCommand(editor); break;
    case command::transferView: transferViewCommand(editor); break;
    case unlimitedUndo: toggleUnlimitedUndo(editor); break;
    case background: toggleBackground(editor); break;
    case help: viewer::helpCommand(editor.program); break;
    default: break;
    }
}

// A button's action is always ended, whether or not it was begun: 105 zooms and ends, 115 begins,
// runs and ends.
void toolbarCommand(Editor& editor, int id)
{
    switch (id) {
    // Returns instead of breaking because editingCommand has already ended the action; a break
    // would end it twice.
    case 100: editingCommand(editor, command::load, loadCommand); return;
    case 101: textViewCommand(editor); break;
    case 102: togglePreview(editor); break;
    case 103: toggleGrid(editor); break;
    case 104: labelDialog(editor); break;
    case 105: zoomButton(editor, Zoom::In); break;
    case 106: zoomButton(editor, Zoom::Out); break;
    case 107: undoCommand(editor); break;
    case 108: beginAction(editor, command::transferView, ""); transferViewCommand(editor); break;
    case 109: eighthTurnButton(editor, Axis::X, Sense::Counterclockwise); break;
    case 110: eighthTurnButton(editor, Axis::X, Sense::Clockwise); break;
    case 111: eighthTurnButton(editor, Axis::Y, Sense::Clockwise); break;
    case 112: eighthTurnButton(editor, Axis::Y, Sense::Counterclockwise); break;
    case 113: eighthTurnButton(editor, Axis::Z, Sense::Counterclockwise); break;
    case 114: eighthTurnButton(editor, Axis::Z, Sense::Clockwise); break;
    case 115: beginAction(editor, command::beginNextLine, ""); beginNextLineCommand(editor); break;
    case 116: beginAction(editor, command::closeLine, ""); closeLineCommand(editor); break;
    case 117: beginAction(editor, command::moveLine, ""); moveLineTool(editor); break;
    case 118: beginAction(editor, command::movePoint, ""); movePointTool(editor); break;
    case 119: beginAction(editor, command::insertPoint, ""); insertPointTool(editor); break;
    case 120: beginAction(editor, command::deletePoint, ""); deletePointTool(editor); break;
    case 121: beginAction(editor, command::planeDefinition, ""); planeDefinitionCommand(editor); break;
    // An unknown id leaves the action state untouched. Button 122 does not come here, as the loop
    // takes it for leaving.
    default: return;
    }
    endAction(editor);
}

// The dotted rubber frame from the press to the mouse, in the inverting mode.
void rubberFrame(Editor& editor, double toX, double toY)
{
    gdi::RasterCanvas& canvas = win::windowCanvas(editor.state.windows.sheet);
    const int x0 = editor.state.pressX, y0 = editor.state.pressY;
    const int x1 = int(toX), y1 = int(toY);
    // In this mode a second drawing at the same place removes the first, so callers draw the old
    // outline again to erase it. Both drawings must use the same corners, in the same order, for
    // the dots to meet.
    canvas.setRasterMode(gdi::RasterMode::NotXor);
    canvas.setPen(gdi::PenStyle::Dotted, 1);
    canvas.setForeground(gdi::black);
    canvas.moveTo(x0, y0);
    canvas.lineTo(x1, y0);
    canvas.lineTo(x1, y1);
    canvas.lineTo(x0, y1);
    canvas.lineTo(x0, y0);
    // Puts back copy mode and the solid pen, or later drawing on this canvas would invert and be
    // dotted.
    canvas.setRasterMode(gdi::RasterMode::Copy);
    canvas.setPen(gdi::PenStyle::Solid, 1);
}

void endOfClickOrFrame(Editor& editor)
{
    // Waiting messages are drained while the press is still recorded; the press, the mouse and
    // consumed are reset only after the action has ended and the sheet is redrawn.
    drainPendingMessages(editor, 1000);
    endAction(editor);
    redrawSheet(editor);
    EditorState& state = editor.state;
    state.pressPending = false;
    state.pressX = state.pressY = 0;
    state.mouseX = state.mouseY = 0;
    state.consumed = 0;
}

void leftButtonUp(Editor& editor, const win::Message& message)
{
    EditorState& state = editor.state;
    // A release counts only when its press began on the sheet and no command came between.
    // Otherwise both marks are cleared, so the next press starts afresh.
    if (state.consumed != 0 || insidePreview(editor, message) || !state.pressPending) {
        state.consumed = 0;
        state.pressPending = false;
        return;
    }
    const win::Point release = message.position;
    // Up to 3 pixels each way is still a click: a press at 100, 100 released at 103, 98 enters a
    // point, while one released at 104, 100 opens the frame's pop-up.
    if (std::abs(release.x - state.pressX) <= 3 && std::abs(release.y - state.pressY) <= 3) {
        enterPointByClick(editor, release);
        endOfClickOrFrame(editor);
        return;
    }
    // Erases the outline before the pop-up opens. It uses the corner last drawn, kept in mouseX
    // and mouseY, because the release may lie elsewhere.
    rubberFrame(editor, state.mouseX, state.mouseY);
    const win::Point press{state.pressX, state.pressY};
    // Closing the pop-up without a choice gives no item; none of the four cases below then
    // matches, and only the ending runs.
    const std::optional<int> item =
        win::trackPopupMenu(editor.desktop().ui, framePopup(editor.language()),
                            win::clientToScreen(state.windows.sheet, release));
    state.pressPending = false;
    if (item == 1)
        drawRectangle(editor, press, release);
    else if (item == 2)
        drawBox(editor, press, release);
    else if (item == 3)
        framedSelectionMenu(editor, orderedFrame({double(press.x), double(press.y)}, {double(release.x), double(release.y)}),
                            release);
    else if (item == 4)
        zoomToFramePixels(editor, press, release);
    endOfClickOrFrame(editor);
}

// Each turn takes one message, acts on it, then moves the rubber frame and refreshes the preview.
// Tools called from here may run for long before they return, so the state is read anew after the
// switch.
void mainLoop(Editor& editor)
{
    EditorState& state = editor.state;
    win::Application& app = editor.desktop().app;
    win::Point mouse{};
    while (!state.leaving) {
        win::Message message;
        win::getMessage(app, message);
        const bool onSheet = isSheetMessage(editor, message);
        switch (message.kind) {
        case win::MessageKind::Paint:
            if (onSheet) {
                redrawSheet(editor);
                state.sceneChanged = true;
            }
            break;
        case win::MessageKind::Close:
            // Set for every close message, so a left-button release that follows without a new
            // press enters no point.
            state.consumed = 1;
            if (isPreviewMessage(editor, message)) {
                viewer::closePreview(editor.program);
                redrawSheet(editor);
            } else if (onSheet) {
                // Closing the sheet does not remove it but starts a new scene, with the same undo
                // record as the menu command.
                editingCommand(editor, command::newScene, newSceneCommand);
            } else if (message.window == state.windows.frame) {
                leaveEditor(editor);
            }
            break;
        case win::MessageKind::Move:
        case win::MessageKind::Size:
        case win::MessageKind::Minimise:
            if (isPreviewMessage(editor, message)) {
                // Moving or minimising the preview needs nothing; only a new size is passed on.
                if (message.kind == win::MessageKind::Size)
                    viewer::resizePreview(editor.program);
            } else if (message.window == state.windows.frame || onSheet) {
                refitSheet(editor);
            }
            break;
        case win::MessageKind::Command:
            // Only menu choices of the frame count here; other notifications are ignored.
            if (message.window == state.windows.frame && message.notification == win::Notification::Menu) {
                state.consumed = 1;
                // Leaving is taken here, as button 122 is below, so it never passes through an
                // action. If the transfer file cannot be written, the loop simply goes on.
                if (message.id == command::leave)
                    leaveEditor(editor);
                else
                    menuCommand(editor, message.id);
            } else if (message.window == state.windows.toolbar) {
                state.consumed = 1;
                if (message.id == 122)
                    leaveEditor(editor);
                else
                    toolbarCommand(editor, message.id);
            }
            break;
        case win::MessageKind::HorizontalScroll:
        case win::MessageKind::VerticalScroll:
            if (onSheet)
                scrollSheet(editor, message);
            break;
        case win::MessageKind::RightButtonDown:
            if (onSheet && !insidePreview(editor, message)) {
                const std::optional<int> item =
                    win::trackPopupMenu(editor.desktop().ui, editorPopup(editor.language()),
                                        win::clientToScreen(state.windows.sheet, message.position));
                // Holds the chosen item while its tool runs, or 0 when the pop-up was closed
                // without a choice.
                state.consumed = item.value_or(0);
                if (item)
                    popupCommand(editor, *item);
                // Runs even without a choice; popupCommand itself never ends an action.
                endAction(editor);
            }
            break;
        case win::MessageKind::LeftButtonDown:
            if (onSheet && !insidePreview(editor, message)) {
                // The click that chose a menu item or a button never reaches the sheet here,
                // so a press on the sheet begins a click of its own; a command between press
                // and release still keeps that release from entering a point.
                state.consumed = 0;
                state.pressPending = true;
                state.pressX = message.position.x;
                state.pressY = message.position.y;
                state.mouseX = message.position.x;
                state.mouseY = message.position.y;
                // Brings the local position level with the press, so the test after the switch
                // sees no movement and draws no frame from an older mouse position.
                mouse = message.position;
            }
            break;
        case win::MessageKind::LeftButtonUp:
            if (onSheet)
                leftButtonUp(editor, message);
            break;
        case win::MessageKind::MouseMove:
            // Only the position is noted; the outline is redrawn after the switch, and only while
            // a press is pending.
            if (onSheet)
                mouse = message.position;
            break;
        case win::MessageKind::KeyDown:
            // Escape gives up a frame being dragged: its outline goes, and the release
            // neither enters a point nor opens the frame's pop-up.
            if (state.pressPending && isCancelKey(editor, message)) {
                rubberFrame(editor, state.mouseX, state.mouseY);
                state.pressPending = false;
            }
            break;
        default: break;
        }
        // Once leaving is set, neither the outline nor the preview is touched again.
        if (state.leaving)
            break;
        // mouseX and mouseY are the corner last drawn, mouse the newest position. After a press at
        // 100, 100 and a frame drawn to 140, 130, a move to 150, 130 first erases the frame to
        // 140, 130, then draws the one to 150, 130 and stores that corner.
        if (state.pressPending && (mouse.x != int(state.mouseX) || mouse.y != int(state.mouseY))) {
            rubberFrame(editor, state.mouseX, state.mouseY);
            rubberFrame(editor, mouse.x, mouse.y);
            state.mouseX = mouse.x;
            state.mouseY = mouse.y;
        }
        refreshPreview(editor);
    }
}

} // namespace

// The panel's procedure is replaced by an empty one while the editor is open, and the old one is
// kept for the return. A viewer without a panel skips both steps.
void runEditor(viewer::Program& program, EditorState& state)
{
    Editor editor{program, state};
    // The preview shares the viewer's drawing buffer; once it is closed, the scene that comes
    // back is fitted to the viewer's own window again, not to the small preview.
    const int viewBufferWidth = program.navigation.bufferWidth;
    const int viewBufferHeight = program.navigation.bufferHeight;
    win::Window* panel = program.panel.window;
    win::WindowProcedure panelProcedure;
    if (panel) {
        win::enableWindow(panel, win::Availability::Disabled);
        panelProcedure = win::setWindowProcedure(panel, {});
    }
    openEditor(editor);
    mainLoop(editor);

    destroyWindows(editor);
    // The state lives on after the editor closes, so the picture is released here rather than kept
    // until the program ends.
    state.backgroundPicture.reset();
    if (panel) {
        win::enableWindow(panel, win::Availability::Enabled);
        win::setWindowProcedure(panel, panelProcedure);
    }
    // Must be put back before fitBufferSize and the reload below, since the preview may have
    // changed both sizes.
    program.navigation.bufferWidth = viewBufferWidth;
    program.navigation.bufferHeight = viewBufferHeight;
    // The transfer file becomes the viewer's current file.
    program.scene.pointReserve = 0;
    program.scene.lineReserve = 0;
    std::string transfer = viewer::transferFileName;
    ReadOptions options;
    options.variant = ReaderVariant::Viewer;
    options.limits = program.readLimits;
    viewer::fitBufferSize(program, options.bufferWidth, options.bufferHeight);
    load3dl(transfer, program.scene, program.view, program.settings, program.desktop->host, options);
    program.settings.currentFileName = transfer;
    // Set only after the reload, because planeCount must be that of the scene just read: with the
    // option on but no planes in the file, planes stay off.
    program.scene.showPlanes = program.settings.has(option::planes) && program.scene.planeCount > 0;
}

} // namespace kuvix::editor
