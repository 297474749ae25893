/*
 * Changes how the editor's sheet shows the scene and turns the scene as a whole. A command writes
 * the editor state, the sheet view or the scene first and redraws the sheet afterwards, so that
 * the drawing finds the new values. The turns and the view transfer also raise sceneChanged, which
 * has the preview follow. The zoom tool runs in the nested tool loop and hands its two corners to
 * the frame zoom only once that loop has returned.
 */
#include "editor/sheet_commands.h"

#include "editor/editor_dialog.h"
#include "editor/menu_table.h"
#include "editor/scene_turns.h"
#include "platform/gdi/raster_canvas.h"
#include "platform/win/control.h"
#include "platform/win/menu.h"
#include "platform/win/message_queue.h"

#include <cmath>

namespace kuvix::editor {

namespace {

win::Check checkOf(bool on) { return on ? win::Check::Checked : win::Check::Unchecked; }

// The id indexes menuTexts without a check, so it must be a command of the table. The text is
// stored first and the menu is given the stored string, which keeps state and menu the same.
void setItem(Editor& editor, int id, std::string text, bool checked)
{
    editor.state.menuTexts[std::size_t(id)] = std::move(text);
    win::setMenuItem(editor.state.windows.frame, id, editor.state.menuTexts[std::size_t(id)]);
    win::checkMenuItem(editor.state.windows.frame, id, checkOf(checked));
}

// The common end of the quarter and eighth turns; the turn itself must already be done.
void afterTurn(Editor& editor)
{
    editor.state.standardDepth = 0;
    editor.state.sceneChanged = true;
    redrawSheet(editor);
}

// A dotted frame in the inverting mode: drawn twice it is gone.
void invertFrame(Editor& editor, win::Point a, win::Point b)
{
    // Not-xor with black inverts what lies beneath: on white, 255 becomes 0, and the second pass
    // turns 0 back into 255. Another pen colour would not give a plain inversion.
    gdi::RasterCanvas& canvas = win::windowCanvas(editor.state.windows.sheet);
    canvas.setRasterMode(gdi::RasterMode::NotXor);
    canvas.setPen(gdi::PenStyle::Dotted, 1);
    canvas.setForeground(gdi::black);
    canvas.moveTo(a.x, a.y);
    canvas.lineTo(b.x, a.y);
    canvas.lineTo(b.x, b.y);
    canvas.lineTo(a.x, b.y);
    canvas.lineTo(a.x, a.y);
    // The canvas is held by reference, so the inverting mode and the dotted pen are taken back
    // before others draw on it.
    canvas.setRasterMode(gdi::RasterMode::Copy);
    canvas.setPen(gdi::PenStyle::Solid, 1);
}

} // namespace

void toggleGrid(Editor& editor)
{
    editor.state.gridOn = !editor.state.gridOn;
    win::checkMenuItem(editor.state.windows.frame, command::grid, checkOf(editor.state.gridOn));
    redrawSheet(editor);
}

void toggleBackground(Editor& editor)
{
    EditorState& state = editor.state;
    state.blackSheet = !state.blackSheet;
    // The item names the background that the next click brings, not the present one: on a black
    // sheet it offers white.
    setItem(editor, command::background,
            std::string(state.blackSheet ? editor.text({"Hintergrund: Weiß", "Background: White"})
                                         : editor.text({"Hintergrund: Schwarz", "Background: Black"})),
            false);
    redrawSheet(editor);
}

// No redraw here: the sense matters only to turns made later.
void toggleCounterclockwise(Editor& editor)
{
    editor.state.counterclockwise = !editor.state.counterclockwise;
    win::checkMenuItem(editor.state.windows.frame, command::counterclockwise, checkOf(editor.state.counterclockwise));
}

void labelDialog(Editor& editor)
{
    using namespace labelDialogControl;
    const bool german = editor.language() == Language::German;
    win::Window* dialog = openEditorDialog(editor, editor.text({"Etiketten", "Labels"}), {200, 180});
    win::createControl(dialog, win::ControlKind::RadioButton, points, german ? "Punkte" : "Points", {20, 10, 150, 20},
                       win::ControlStyle::GroupStart);
    win::createControl(dialog, win::ControlKind::RadioButton, lines, german ? "Linien" : "Lines", {20, 34, 150, 20});
    win::createControl(dialog, win::ControlKind::RadioButton, text, "Text", {20, 58, 150, 20});
    win::createControl(dialog, win::ControlKind::RadioButton, off, german ? "Aus" : "Off", {20, 82, 150, 20});
    win::createControl(dialog, win::ControlKind::PushButton, close, german ? "Schließen" : "Close", {50, 112, 90, 28},
                       win::ControlStyle::DefaultButton);
    // In the order of the radio button ids, which must stay consecutive from points to off: id 12
    // gives modes[2], the text labels. Presetting the button below relies on the same order.
    const LabelMode modes[4] = {LabelMode::PointNumbers, LabelMode::LineNumbers, LabelMode::Text, LabelMode::Off};
    for (int i = 0; i < 4; ++i)
        if (modes[i] == editor.state.labelMode)
            win::setCheck(dialog, points + i, win::Check::Checked);
    win::showWindow(dialog, win::ShowState::Normal);
    runEditorDialog(editor, dialog, SystemKey::Closes, [&](int id) {
        if (id == close)
            return DialogReply::Close;
        // A click takes effect in the state at once, so closing the dialog has nothing left to
        // apply and does not bring the former mode back.
        if (id >= points && id <= off)
            editor.state.labelMode = modes[id - points];
        return DialogReply::Continue;
    });
    closeEditorDialog(editor, dialog);

    // Runs however the dialog was closed, so the menu item is rewritten even when the mode stayed
    // the same.
    switch (editor.state.labelMode) {
    case LabelMode::Off:
        setItem(editor, command::labels, std::string(editor.text({"Etiketten: Punktnummern", "Labels"})), false);
        break;
    case LabelMode::PointNumbers:
        setItem(editor, command::labels, std::string(menuTable(editor.language())[command::labels]), true);
        break;
    case LabelMode::LineNumbers:
        setItem(editor, command::labels, std::string(editor.text({"Etiketten: Liniennummern", "Labels: Lines"})), true);
        break;
    case LabelMode::Text:
        setItem(editor, command::labels, std::string(editor.text({"Etiketten: Text", "Labels: Text"})), true);
        break;
    }
    redrawSheet(editor);
    editor.state.sceneChanged = true;
}

void zoomButton(Editor& editor, Zoom zoom)
{
    SheetView& view = editor.state.view;
    // Pressed a thousand times the span would reach 0 or infinity, and every click would
    // enter a point that is no number.
    const double span = zoom == Zoom::In ? view.span / 2 : view.span * 2;
    // A refused span leaves the old one in place; the view is still reset below.
    if (std::isfinite(span) && span > 0)
        view.span = span;
    resetView(view);
    writeScrollBars(editor);
    redrawSheet(editor);
}

// Does not redraw the sheet; that is left to the caller. When zoomToFrame refuses the corners, the
// scroll bars stay as they are.
void zoomToFramePixels(Editor& editor, win::Point corner1, win::Point corner2)
{
    if (zoomToFrame(editor.state.view, {double(corner1.x), double(corner1.y)}, {double(corner2.x), double(corner2.y)},
                    sheetWidth(editor)))
        writeScrollBars(editor);
}

void zoomTool(Editor& editor)
{
    SheetView& view = editor.state.view;
    // Tells whether a frame was begun. A button release without a press before it ends the tool
    // with this still false, and no zoom follows.
    bool cornerSet = false;
    win::Point first{};
    win::Point current{};
    const ToolExit exit = runToolLoop(
        editor, editor.text({"Zoom (-)=rechte, (+)=Einrahmen linke Maustaste", "Zoom (-)=right, (+)=frame left mouse button"}),
        win::CursorShape::Cross,
        [&](const win::Message& event) {
            switch (event.kind) {
            case win::MessageKind::LeftButtonDown:
                first = current = event.position;
                cornerSet = true;
                return ToolReply::Continue;
            case win::MessageKind::MouseMove:
                if (cornerSet && (event.position.x != current.x || event.position.y != current.y)) {
                    // The first call erases the frame at the old corner, the second draws it at
                    // the new one. Moving current before the erasing call would leave the old
                    // frame standing.
                    invertFrame(editor, first, current);
                    current = event.position;
                    invertFrame(editor, first, current);
                }
                return ToolReply::Continue;
            case win::MessageKind::LeftButtonUp:
                current = event.position;
                return ToolReply::End;
            case win::MessageKind::RightButtonDown:
                if (2 * view.span <= double(view.vmax)) {
                    fitToPoints(view, editor.scene());
                } else if (std::isfinite(view.span * 2)) {
                    view.span *= 2;
                }
                resetView(view);
                writeScrollBars(editor);
                // A right click in the middle of a drag drops the frame; otherwise the frame zoom
                // after the loop would run on top of this one.
                cornerSet = false;
                return ToolReply::End;
            case win::MessageKind::SystemKeyDown: return ToolReply::End;
            default: return ToolReply::Continue;
            }
        },
        ToolEnds::OnTheirOwn);
    // After Escape a corner may still be set, so the result of the loop is asked as well.
    if (cornerSet && exit == ToolExit::Ended)
        zoomToFramePixels(editor, first, current);
    endAction(editor);
    redrawSheet(editor);
}

void quarterTurnCommand(Editor& editor, Axis axis)
{
    turnQuarter(editor.scene(), axis, editor.state.counterclockwise ? Sense::Counterclockwise : Sense::Clockwise);
    afterTurn(editor);
}

void eighthTurnCommand(Editor& editor, Axis axis)
{
    // The sense is carried by the sign: -45 degrees is counterclockwise, 45 clockwise.
    turnByDegrees(editor.scene(), editor.program.view, axis, editor.state.counterclockwise ? -45 : 45);
    afterTurn(editor);
}

void eighthTurnButton(Editor& editor, Axis axis, Sense sense)
{
    // The button's sense is stored in the state, where eighthTurnCommand reads it, and so it also
    // holds for later turns from the menu.
    editor.state.counterclockwise = sense == Sense::Counterclockwise;
    eighthTurnCommand(editor, axis);
}

void transferViewCommand(Editor& editor)
{
    // Unlike after a turn, standardDepth keeps its value here.
    transferView(editor.scene(), editor.program.view);
    editor.state.sceneChanged = true;
    redrawSheet(editor);
}

} // namespace kuvix::editor
