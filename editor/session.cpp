/*
 * Supplies what the editor's tools share: the bracket around an action, the message loop they wait
 * in, the sheet and the preview. beginAction records the undo state and disables the menu, and
 * endAction restores the idle state. In between, runToolLoop does the painting, scrolling and
 * preview handling itself, passes sheet messages to the tool's handler and posts back what ends
 * the tool from outside. Code that alters the picture sets sceneChanged, and refreshPreview uses
 * and clears it after a message.
 */
#include "editor/session.h"

#include "core/view_state.h"
#include "editor/menu_table.h"
#include "editor/sheet_drawing.h"
#include "editor/undo.h"
#include "platform/win/application.h"
#include "platform/win/keys.h"
#include "platform/win/menu.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"
#include "viewer/preview_window.h"

#include <cmath>

namespace kuvix::editor {

namespace {

bool isEditorWindow(const Editor& editor, const win::Window* window)
{
    const EditorWindows& windows = editor.state.windows;
    // The null test matters because the stored window pointers can be compared with a message that
    // has no window.
    return window && (window == windows.frame || window == windows.toolbar || window == windows.sheet);
}

// Where on the sheet the editor's messages about the sheet come from.
bool isMenuOrToolbarCommand(const Editor& editor, const win::Message& message)
{
    return message.kind == win::MessageKind::Command &&
           (message.window == editor.state.windows.frame || message.window == editor.state.windows.toolbar);
}

} // namespace

void beginAction(Editor& editor, int commandId, std::string_view description)
{
    // When no undo record is made, the menu stays enabled.
    if (!recordUndo(editor, commandId, description))
        return;
    const std::vector<std::string>& texts = editor.state.menuTexts;
    for (int id = 1; id <= 58; ++id) {
        const std::string& text = texts[std::size_t(id)];
        // Emptiness is tested first, as front() needs at least one character.
        if (text.empty() || text.front() == '-')
            continue;
        win::enableMenuItem(editor.state.windows.frame, id, win::Availability::Disabled);
    }
}

void endAction(Editor& editor)
{
    EditorState& state = editor.state;
    state.consumed = 0;
    win::setCursor(editor.desktop().app, win::CursorShape::Arrow);
    state.taskText = std::string(idleTaskText(editor.language()));
    win::setWindowText(state.windows.sheet, state.taskText);
    for (int id = 1; id <= 58; ++id) {
        const std::string& text = state.menuTexts[std::size_t(id)];
        if (!text.empty())
            win::setMenuItem(state.windows.frame, id, text);
    }
}

std::string promptWithCounts(const Editor& editor, std::string_view prompt)
{
    const bool german = editor.language() == Language::German;
    // For the prompt "Draw" with 12 points and 3 lines the English title is "Draw - 12 points, 3
    // lines."
    return std::string(prompt) + " - " + std::to_string(editor.program.scene.pointCount) +
           (german ? " Punkte, " : " points, ") + std::to_string(editor.program.scene.lineCount) +
           (german ? " Linien." : " lines.");
}

void showPrompt(Editor& editor, std::string_view prompt)
{
    // Kept without the counts, so that showCounts can build the title again after an edit without
    // adding the counts twice.
    editor.state.taskText = std::string(prompt);
    win::setWindowText(editor.state.windows.sheet, promptWithCounts(editor, prompt));
}

void showCounts(Editor& editor)
{
    win::setWindowText(editor.state.windows.sheet, promptWithCounts(editor, editor.state.taskText));
}

// At least 1, so that the pixel conversions, which are given this width, do not get 0.
int sheetWidth(const Editor& editor) { return std::max(1, win::clientSize(editor.state.windows.sheet).width); }
int sheetHeight(const Editor& editor) { return win::clientSize(editor.state.windows.sheet).height; }

void redrawSheet(Editor& editor)
{
    drawSheet(win::windowCanvas(editor.state.windows.sheet), editor.program.scene, editor.state);
}

void writeScrollBars(Editor& editor)
{
    win::Window* sheet = editor.state.windows.sheet;
    const SheetView& view = editor.state.view;
    // The end of the range goes through the same scaling as the position, so both are in scroll
    // bar units. scrollSheet turns a thumb position back with fromScrollBarValue and the same
    // maximum.
    win::setScrollRange(sheet, win::ScrollBar::Vertical, 0, scrollBarValue(view.vmax, view.vmax));
    win::setScrollPos(sheet, win::ScrollBar::Vertical, scrollBarValue(view.vpos, view.vmax));
    win::setScrollRange(sheet, win::ScrollBar::Horizontal, 0, scrollBarValue(view.hmax, view.hmax));
    win::setScrollPos(sheet, win::ScrollBar::Horizontal, scrollBarValue(view.hpos, view.hmax));
}

void scrollSheet(Editor& editor, const win::Message& message)
{
    const ScrollAxis axis =
        message.kind == win::MessageKind::HorizontalScroll ? ScrollAxis::Horizontal : ScrollAxis::Vertical;
    SheetView& view = editor.state.view;
    const std::int64_t maximum = axis == ScrollAxis::Horizontal ? view.hmax : view.vmax;
    switch (message.scrollCode) {
    case win::ScrollCode::LineUp: scrollView(view, axis, ScrollStep::LineBack); break;
    case win::ScrollCode::LineDown: scrollView(view, axis, ScrollStep::LineForward); break;
    case win::ScrollCode::PageUp: scrollView(view, axis, ScrollStep::PageBack); break;
    case win::ScrollCode::PageDown: scrollView(view, axis, ScrollStep::PageForward); break;
    case win::ScrollCode::ThumbTrack:
    case win::ScrollCode::ThumbPosition:
        scrollView(view, axis, ScrollStep::Thumb, fromScrollBarValue(message.scrollPosition, maximum));
        break;
    // Other scroll codes leave the view, the bars and the sheet as they are.
    default: return;
    }
    writeScrollBars(editor);
    redrawSheet(editor);
    // The model has not changed, but the flag makes the next refreshPreview redraw wherever the
    // mouse is.
    editor.state.sceneChanged = true;
}

bool isSheetMessage(const Editor& editor, const win::Message& message)
{
    // A message without a window must not match a sheet pointer that is null.
    return message.window && message.window == editor.state.windows.sheet;
}

bool isPreviewMessage(const Editor& editor, const win::Message& message)
{
    return message.window && message.window == editor.program.navigation.window;
}

bool insidePreview(const Editor& editor, const win::Message& message)
{
    win::Window* preview = editor.program.navigation.window;
    if (!preview || !message.window)
        return false;
    if (message.window == preview)
        return true;
    // The position is relative to the message's own window, so it goes through screen coordinates
    // to reach the preview's. The test below excludes the far edges: a width of 200 takes x from 0
    // to 199.
    const win::Point screen = win::clientToScreen(message.window, message.position);
    const win::Point local = win::screenToClient(preview, screen);
    const win::Size size = win::clientSize(preview);
    return local.x >= 0 && local.y >= 0 && local.x < size.width && local.y < size.height;
}

void openEditorPreview(Editor& editor)
{
    viewer::Program& program = editor.program;
    program.scene.showPlanes = program.settings.has(option::planes) && program.scene.planeCount > 0;
    program.view.shiftX = 0;
    program.view.shiftY = 0;
    // The same default orientation that transferView sets in radians, pi / 2 and pi. It has to be
    // set before drawingAnglesFromDegrees converts it.
    program.view.alphaDeg = 90;
    program.view.betaDeg = 180;
    // A preview that is open already (a load while it shows the old scene) is prepared for
    // the new scene alike.
    if (program.navigation.window)
        drawingAnglesFromDegrees(program.view);
    else
        viewer::openPreview(program);
    // Called once the preview is open in either branch, because the fit is made to its buffer
    // size.
    fitView(program.view, program.scene, program.navigation.bufferWidth, program.navigation.bufferHeight);
    program.view.distance *= 2;
    editor.state.sceneChanged = true;
}

void togglePreview(Editor& editor)
{
    if (editor.program.navigation.window) {
        viewer::closePreview(editor.program);
        return;
    }
    openEditorPreview(editor);
}

void refreshPreview(Editor& editor)
{
    viewer::Program& program = editor.program;
    if (program.navigation.window) {
        Scene& scene = program.scene;
        // A current line that has no points yet is not part of what the preview shows.
        const bool emptyLast = scene.lineCount > 0 && scene.lines[std::size_t(scene.lineCount)].count == 0;
        // Only the count is lowered, and only while previewStep runs; the entry stays, so the tool
        // finds its empty current line again. The outcome is remembered in emptyLast because the
        // test would look at another line after the change.
        if (emptyLast)
            --scene.lineCount;
        viewer::previewStep(program,
                            editor.state.sceneChanged ? viewer::Redraw::Always : viewer::Redraw::WhenMouseInside);
        if (emptyLast)
            ++scene.lineCount;
    }
    // Cleared even when no preview is open; openEditorPreview sets the flag itself, so a later
    // preview still gets its first drawing.
    editor.state.sceneChanged = false;
}

Answer message(Editor& editor, Bilingual text, Bilingual title, Buttons buttons)
{
    return editor.desktop().host.messageBox(editor.text(text), editor.text(title), buttons);
}

Answer errorMessage(Editor& editor, Bilingual text) { return message(editor, text, {"Fehler", "Error"}); }

void tooManyPoints(Editor& editor)
{
    errorMessage(editor, {"Zuviele Punkte definiert. Speichern/beenden und starten Sie erneut.",
                          "Too many points defined. Save/exit and start again."});
}

void tooManyLines(Editor& editor)
{
    errorMessage(editor, {"Zuviele Linien definiert. Speichern/beenden und starten Sie erneut.",
                          "Too many lines defined. Save/exit and start again."});
}

void tooManyPointsOrLines(Editor& editor)
{
    errorMessage(editor, {"Zuviele Punkte/Linien definiert. Speichern/beenden und starten Sie erneut.",
                          "Too many points/lines defined. Save/exit and start again."});
}

bool isCancelKey(const Editor& editor, const win::Message& message)
{
    // Escape counts in the frame, the toolbar and the sheet, so pressing it in the preview does
    // not cancel the tool.
    return win::isEscape(message) && isEditorWindow(editor, message.window);
}

ToolExit runToolLoop(Editor& editor, std::string_view prompt, win::CursorShape cursor, const ToolHandler& handle,
                     ToolEnds ends)
{
    win::Application& app = editor.desktop().app;
    showPrompt(editor, prompt);
    win::setCursor(app, cursor);
    // The first branch that fits takes the message, so their order is part of the behaviour: the
    // preview's own close and size messages must be caught before the general ones, which would
    // end the tool.
    for (;;) {
        win::Message message;
        win::getMessage(app, message);
        bool end = false;
        if (message.kind == win::MessageKind::Paint && isSheetMessage(editor, message)) {
            redrawSheet(editor);
            // A tool that draws over the sheet draws itself again.
            handle(message);
        } else if ((message.kind == win::MessageKind::HorizontalScroll ||
                    message.kind == win::MessageKind::VerticalScroll) &&
                   isSheetMessage(editor, message)) {
            scrollSheet(editor, message);
        } else if (message.kind == win::MessageKind::Close && isPreviewMessage(editor, message)) {
            viewer::closePreview(editor.program);
            redrawSheet(editor);
        } else if (message.kind == win::MessageKind::Size && isPreviewMessage(editor, message)) {
            viewer::resizePreview(editor.program);
        } else if (message.kind == win::MessageKind::Close || isMenuOrToolbarCommand(editor, message) ||
                   ((message.kind == win::MessageKind::Move || message.kind == win::MessageKind::Size ||
                     message.kind == win::MessageKind::Minimise) &&
                    isEditorWindow(editor, message.window))) {
            // The main loop takes it up once the tool has ended: a menu command chosen while
            // a tool without an action record waits (zoom, standard depth) is carried out,
            // not dropped.
            win::postMessage(app, message);
            // The loop has to end with this message, since another round would fetch the posted
            // message again.
            end = true;
        } else if (isCancelKey(editor, message)) {
            // Whatever the tool drew over the sheet while it waited (rubber lines, picked
            // points) goes with it.
            redrawSheet(editor);
            // Cancelling returns from inside the loop and so misses the refresh below; it needs
            // its own.
            refreshPreview(editor);
            return ToolExit::Cancelled;
        } else if (ends == ToolEnds::OnRightButtonOrSystemKey &&
                   (message.kind == win::MessageKind::RightButtonUp ||
                    message.kind == win::MessageKind::SystemKeyDown)) {
            // The handler does not see these messages. With another choice of ends they go on to
            // the next branch, where the handler decides.
            end = true;
        } else if (isSheetMessage(editor, message) || message.kind == win::MessageKind::SystemKeyDown) {
            end = handle(message) == ToolReply::End;
        }
        // Runs once per message, the last one included, so a change the handler made just before
        // ending still reaches the preview.
        refreshPreview(editor);
        if (end)
            return ToolExit::Ended;
    }
}

std::vector<std::int32_t> pointsUnder(const Editor& editor, win::Point mouse)
{
    std::vector<std::int32_t> found;
    const Scene& scene = editor.program.scene;
    const int width = sheetWidth(editor);
    for (std::int32_t i = 1; i <= scene.pointCount; ++i) {
        const SheetPoint pixel = pointPixel(scene, editor.state.view, i, width);
        // A square around the point rather than a circle: for a point at pixel 100 the mouse may
        // be at 98 to 102 in each direction. Several points can lie there, and they are returned
        // in ascending order.
        if (std::fabs(pixel.x - mouse.x) < 3 && std::fabs(pixel.y - mouse.y) < 3)
            found.push_back(i);
    }
    return found;
}

SheetPoint modelAt(const Editor& editor, win::Point pixel)
{
    return pixelToModel(editor.state.view, {double(pixel.x), double(pixel.y)}, sheetWidth(editor));
}

void endOfDrag(Editor& editor, std::string_view prompt)
{
    // Makes the preview follow the finished drag even when the mouse is outside it, while the
    // redraw removes what the drag drew over the sheet.
    editor.state.sceneChanged = true;
    redrawSheet(editor);
    win::setCursor(editor.desktop().app, win::CursorShape::UpArrow);
    showPrompt(editor, prompt);
}

void markPicked(Editor& editor, std::int32_t point)
{
    // The mark is painted straight onto the sheet and stored nowhere, so the next redrawSheet
    // removes it.
    gdi::RasterCanvas& canvas = win::windowCanvas(editor.state.windows.sheet);
    const SheetPoint pixel = pointPixel(editor.program.scene, editor.state.view, point, sheetWidth(editor));
    const int x = int(pixel.x);
    const int y = int(pixel.y);
    // Set explicitly, so that a mode left by earlier drawing cannot change the red of the mark.
    canvas.setRasterMode(gdi::RasterMode::Copy);
    canvas.setPen(gdi::PenStyle::Null, 1);
    canvas.setSolidBrush(sheetRed);
    canvas.rectangle(x - 2, y - 2, x + 3, y + 3);
    // A solid pen and an empty brush are left for whatever draws next; otherwise its outlines
    // would be missing and its shapes filled red.
    canvas.setPen(gdi::PenStyle::Solid, 1);
    canvas.setNullBrush();
}

void drainPendingMessages(Editor& editor, int most)
{
    // Only what is pending when the action ends: what the person does afterwards (a frame
    // dragged right after a save) is theirs.
    win::discardPendingMessages(editor.desktop().app, most);
}

} // namespace kuvix::editor
