/*
 * Runs the waits in which the user moves a frame, picks a depth or an angle, drags a target frame
 * or clicks a centre on the sheet. Each public wait blocks in a message loop of its own and hands
 * back a value, or nothing when the user gives up. Figures are drawn with an inverting pen, so a
 * change always means drawing the old figure again to remove it, updating the position and drawing
 * the new one. Moving, depth and angle share untilLeftRelease, while the other two waits also end
 * on commands and window changes. Positions are sheet pixels until modelOfPixel converts them.
 */
#include "editor/framed_helpers.h"

#include "editor/angle_dial.h"
#include "editor/framed_selection.h"
#include "editor/point_tools.h"
#include "editor/scene_turns.h"
#include "platform/win/application.h"
#include "platform/win/cursor.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"
#include "viewer/preview_window.h"

#include <cmath>
#include <functional>

namespace kuvix::editor {

namespace {

gdi::RasterCanvas& sheetCanvas(Editor& editor) { return win::windowCanvas(editor.state.windows.sheet); }

// Black in NOTXOR inverts what lies below, so drawing the same figure twice removes it.
void invertingPen(Editor& editor, gdi::PenStyle style)
{
    gdi::RasterCanvas& canvas = sheetCanvas(editor);
    canvas.setRasterMode(gdi::RasterMode::NotXor);
    canvas.setPen(style, 1);
    canvas.setForeground(gdi::black);
}

// Ends the inverting mode. Without it whatever is drawn on the sheet canvas next would be inverted
// too. The foreground colour stays black, as invertingPen set it.
void copyPen(Editor& editor)
{
    gdi::RasterCanvas& canvas = sheetCanvas(editor);
    canvas.setRasterMode(gdi::RasterMode::Copy);
    canvas.setPen(gdi::PenStyle::Solid, 1);
}

void outline(gdi::RasterCanvas& canvas, int left, int top, int right, int bottom)
{
    canvas.moveTo(left, top);
    canvas.lineTo(right, top);
    canvas.lineTo(right, bottom);
    canvas.lineTo(left, bottom);
    canvas.lineTo(left, top);
}

// Halves go away from zero, so 2.5 gives 3 and -2.5 gives -3.
int rounded(double value) { return int(std::lround(value)); }

// The sheet pixel under the pointer.
win::Point pointerOnSheet(Editor& editor)
{
    return win::screenToClient(editor.state.windows.sheet, win::getCursorPos(editor.desktop().app));
}

// Puts the pointer on a sheet pixel and gives where it is then: a desktop that does not let
// the program move the pointer leaves it, and the helper works from there.
win::Point putPointerOn(Editor& editor, SheetXY pixel)
{
    const win::Point screen = win::clientToScreen(editor.state.windows.sheet, {rounded(pixel.x), rounded(pixel.y)});
    win::setCursorPos(editor.desktop().app, screen.x, screen.y);
    return pointerOnSheet(editor);
}

// A mouse message's position in sheet pixels, whichever window it came to.
win::Point onSheet(const Editor& editor, const win::Message& message)
{
    // A message without a window is taken to hold sheet pixels already. For other windows the
    // position goes through screen coordinates, since each window counts from its own corner.
    if (message.window == editor.state.windows.sheet || !message.window)
        return message.position;
    return win::screenToClient(editor.state.windows.sheet, win::clientToScreen(message.window, message.position));
}

void showCaption(Editor& editor, std::string_view prompt)
{
    win::setWindowText(editor.state.windows.sheet, prompt);
}

// The loop of a helper that ends on the left-button release: the sheet is drawn again when
// it is exposed or the preview closes (redraw draws the helper's figure on it again), and
// every mouse message goes to `track` with its sheet position. Escape or the right button
// gives up (false); nothing else ends it.
bool untilLeftRelease(Editor& editor, const std::function<void()>& redraw,
                      const std::function<void(win::Point)>& track)
{
    win::Application& app = editor.desktop().app;
    for (;;) {
        win::Message message;
        win::getMessage(app, message);
        // The preview stays usable during the wait: its close and resize messages are handled
        // here, and its mouse messages are neither tracked nor taken as a cancel.
        if (message.kind == win::MessageKind::Paint && isSheetMessage(editor, message)) {
            redraw();
        } else if (message.kind == win::MessageKind::Close && isPreviewMessage(editor, message)) {
            viewer::closePreview(editor.program);
            redraw();
        } else if (message.kind == win::MessageKind::Size && isPreviewMessage(editor, message)) {
            viewer::resizePreview(editor.program);
        } else if (isCancelKey(editor, message) ||
                   (message.kind == win::MessageKind::RightButtonDown && !isPreviewMessage(editor, message))) {
            return false;
        } else if (win::isMouseMessage(message.kind) && !isPreviewMessage(editor, message)) {
            // Tracking comes before the test for the release, so the caller's position is already
            // that of the release when true is returned.
            track(onSheet(editor, message));
            if (message.kind == win::MessageKind::LeftButtonUp)
                return true;
        }
        refreshPreview(editor);
    }
}

// Whether a message ends a wait the way a tool's loop ends: a close request, a move, resize
// or minimise of the editor's windows, a menu or toolbar command. Those that the main loop
// acts on are handed back to it.
bool endsWaitAndIsHandedBack(Editor& editor, const win::Message& message)
{
    const EditorWindows& windows = editor.state.windows;
    const bool editorWindow =
        message.window && (message.window == windows.frame || message.window == windows.toolbar ||
                           message.window == windows.sheet);
    // Both callers handle a close of the preview before they ask here, so that one does not end
    // their wait.
    const bool ends = message.kind == win::MessageKind::Close ||
                      (message.kind == win::MessageKind::Command &&
                       (message.window == windows.frame || message.window == windows.toolbar)) ||
                      ((message.kind == win::MessageKind::Move || message.kind == win::MessageKind::Size ||
                        message.kind == win::MessageKind::Minimise) &&
                       editorWindow);
    // Posting puts the message back in the queue for the main loop. A command of the frame, or a
    // move or resize of the frame or sheet, ends the wait as well but is not posted again.
    if (ends && (message.kind == win::MessageKind::Close || message.window == windows.toolbar))
        win::postMessage(editor.desktop().app, message);
    return ends;
}

// The side view of the depth pick, turned back however the pick ends.
class SideView {
public:
    explicit SideView(Scene& scene) : scene_(scene) { turnToSideView(scene_); }
    ~SideView() { turnBackFromSideView(scene_); }
    // A copy would turn the scene back a second time when it is destroyed.
    SideView(const SideView&) = delete;
    SideView& operator=(const SideView&) = delete;

private:
    Scene& scene_;
};

} // namespace

// The result depends on the view and the sheet width at the time of the call, so a model position
// should not be converted back after either has changed. pixelOfModel goes the other way with the
// same two inputs.
SheetXY modelOfPixel(const Editor& editor, SheetXY pixel)
{
    const SheetPoint model = pixelToModel(editor.state.view, {pixel.x, pixel.y}, sheetWidth(editor));
    return {model.x, model.y};
}

SheetXY pixelOfModel(const Editor& editor, double x, double y)
{
    const SheetPoint pixel = modelToPixel(editor.state.view, {x, y}, sheetWidth(editor));
    return {pixel.x, pixel.y};
}

std::optional<PixelOffset> moveFrame(Editor& editor, const Frame& frame, std::string_view prompt)
{
    showCaption(editor, prompt);
    win::setCursor(editor.desktop().app, win::CursorShape::SizeAll);
    // The drag starts from where the pointer really is, which need not be the centre of the frame
    // if the desktop did not let it be moved.
    win::Point mouse = putPointerOn(editor, frame.centre());
    // The position is captured by reference. Calling draw before mouse changes removes the old
    // outline, and calling it afterwards shows the new one.
    auto draw = [&] {
        invertingPen(editor, gdi::PenStyle::Solid);
        const PixelRect rect = outlineAround(frame, mouse.x, mouse.y);
        outline(sheetCanvas(editor), rect.left, rect.top, rect.right, rect.bottom);
    };
    draw();
    const bool released = untilLeftRelease(
        editor,
        [&] {
            // The redrawn sheet no longer holds the outline, so a single draw brings it back. A
            // second one would remove it again.
            redrawSheet(editor);
            draw();
        },
        [&](win::Point at) {
            // Without a change of position there is nothing to do, and removing and redrawing the
            // same outline would just flicker.
            if (at == mouse)
                return;
            draw();
            mouse = at;
            draw();
        });
    // This takes the last outline away, on a release and on a cancel alike. copyPen has to follow
    // it, because draw switches the canvas to inverting again.
    draw();
    copyPen(editor);
    win::setCursor(editor.desktop().app, win::CursorShape::Arrow);
    if (!released)
        return std::nullopt;
    return offsetFromCentre(frame, mouse.x, mouse.y);
}

// Both ends are converted and then subtracted, so a shift of the view's origin drops out. For a
// centre of (100, 80) and an offset of (30, -10), the pixels (100, 80) and (130, 70) are converted
// and their difference is returned.
SheetXY modelOffset(const Editor& editor, const Frame& frame, PixelOffset offset)
{
    const SheetXY centre = frame.centre();
    const SheetXY from = modelOfPixel(editor, centre);
    const SheetXY to = modelOfPixel(editor, {centre.x + offset.dx, centre.y + offset.dy});
    return {to.x - from.x, to.y - from.y};
}

std::optional<double> pickDepthOffset(Editor& editor, std::string_view prompt)
{
    Scene& scene = editor.scene();
    // Declared outside the block so that the result outlives the side view.
    std::optional<double> dz;
    {
        // The scene stays turned until this block ends. The redraw at the end of the function must
        // remain outside it, or the sheet would be drawn from the turned scene.
        const SideView sideView(scene);
        drawDepthRuler(editor);
        showCaption(editor, prompt);
        // Measured after the turn, so the box encloses the marked parts as the side view shows
        // them.
        const Frame box = markedBox(
            scene, [&](double x, double y) { return pixelOfModel(editor, x, y); }, sheetWidth(editor),
            sheetHeight(editor));
        win::setCursor(editor.desktop().app, win::CursorShape::SizeVertical);
        const win::Point start = putPointerOn(editor, box.centre());
        // The outline keeps its x: only the vertical position follows the mouse.
        const int boxX = rounded(box.centre().x);
        int mouseY = start.y;
        auto draw = [&] {
            invertingPen(editor, gdi::PenStyle::Solid);
            const PixelRect rect = outlineAround(box, boxX, mouseY);
            outline(sheetCanvas(editor), rect.left, rect.top, rect.right, rect.bottom);
        };
        draw();
        const bool released = untilLeftRelease(
            editor,
            [&] {
                // During this wait the sheet shows the side view with its ruler, so that picture
                // is restored here in place of the plain sheet.
                drawDepthRuler(editor);
                draw();
            },
            [&](win::Point at) {
                // Sideways movement does not change the depth, so it causes no drawing.
                if (at.y == mouseY)
                    return;
                draw();
                mouseY = at.y;
                draw();
            });
        draw();
        copyPen(editor);
        if (released) {
            const int dy = offsetFromCentre(box, boxX, mouseY).dy;
            const SheetXY centre = box.centre();
            // In the side view the vertical model coordinate stands for depth. If the centre
            // converts to y = 200 and the moved centre to y = 250, the result is 50.
            dz = modelOfPixel(editor, {centre.x, centre.y + dy}).y - modelOfPixel(editor, centre).y;
        }
    }
    win::setCursor(editor.desktop().app, win::CursorShape::Arrow);
    // From here on everything also runs after a cancel: the flag is set and the sheet is drawn
    // from the scene turned back.
    editor.state.sceneChanged = true;
    redrawSheet(editor);
    return dz;
}

std::optional<int> pickAngle(Editor& editor, const Frame& frame, std::string_view prompt)
{
    showCaption(editor, prompt);
    win::setCursor(editor.desktop().app, win::CursorShape::SizeHorizontal);
    // The pointer's actual x is the reference for the whole turn, used by both dialAngle and
    // dialResult. It is read after the move because the pointer may not have reached the centre.
    const double startX = putPointerOn(editor, frame.centre()).x;
    const int width = sheetWidth(editor);
    int mouseX = int(startX);
    auto draw = [&] {
        invertingPen(editor, gdi::PenStyle::Solid);
        const DialDrawing dial = dialDrawing(frame, dialAngle(mouseX, startX, width));
        gdi::RasterCanvas& canvas = sheetCanvas(editor);
        // Starting at corner 3 closes the outline without an extra step: the pen runs 3, 0, 1, 2,
        // 3. The line from the centre to the focus then shows the direction.
        canvas.moveTo(rounded(dial.corners[3].x), rounded(dial.corners[3].y));
        for (const SheetXY& corner : dial.corners)
            canvas.lineTo(rounded(corner.x), rounded(corner.y));
        canvas.moveTo(rounded(dial.centre.x), rounded(dial.centre.y));
        canvas.lineTo(rounded(dial.focus.x), rounded(dial.focus.y));
    };
    draw();
    const bool released = untilLeftRelease(
        editor,
        [&] {
            redrawSheet(editor);
            draw();
        },
        [&](win::Point at) {
            // The angle depends on the horizontal position alone, so vertical movement is ignored.
            if (at.x == mouseX)
                return;
            draw();
            mouseX = at.x;
            draw();
        });
    draw();
    copyPen(editor);
    win::setCursor(editor.desktop().app, win::CursorShape::Arrow);
    if (!released)
        return std::nullopt;
    // The drawing uses dialAngle and the result dialResult, with the same three values. A change
    // to one has to be matched in the other, or the user gets a different angle from the one
    // shown.
    return dialResult(mouseX, startX, width);
}

std::optional<Frame> dragTargetFrame(Editor& editor, std::string_view prompt)
{
    showCaption(editor, prompt);
    win::Application& app = editor.desktop().app;
    win::setCursor(app, win::CursorShape::Cross);
    Frame corners = notPressed;
    // Pixel 0 is a valid corner, so the test is against -1: a press at (0, 0) counts as pressed.
    const auto pressed = [&] { return corners.x1 > -1 && corners.y1 > -1; };
    auto draw = [&] {
        invertingPen(editor, gdi::PenStyle::Dotted);
        outline(sheetCanvas(editor), rounded(corners.x1), rounded(corners.y1), rounded(corners.x2),
                rounded(corners.y2));
    };
    bool cancelled = false;
    for (bool done = false; !done;) {
        win::Message message;
        win::getMessage(app, message);
        if (isCancelKey(editor, message)) {
            cancelled = true;
            break;
        }
        const bool mouse = win::isMouseMessage(message.kind) && !isPreviewMessage(editor, message);
        if (message.kind == win::MessageKind::Paint && isSheetMessage(editor, message)) {
            redrawSheet(editor);
            if (pressed())
                draw();
            continue;
        }
        // This must come before the test for messages that end the wait, since that one takes any
        // close request and would break off the drag.
        if (message.kind == win::MessageKind::Close && isPreviewMessage(editor, message)) {
            viewer::closePreview(editor.program);
            redrawSheet(editor);
            if (pressed())
                draw();
            continue;
        }
        if (endsWaitAndIsHandedBack(editor, message))
            break;
        if ((message.kind == win::MessageKind::HorizontalScroll ||
             message.kind == win::MessageKind::VerticalScroll) &&
            isSheetMessage(editor, message)) {
            scrollSheet(editor, message);
            // The corners are sheet pixels, so scrolling moves the scene beneath the frame while
            // the frame keeps its place.
            if (pressed())
                draw();
            continue;
        }
        // A further press starts over: the old frame is removed first, then both corners are set
        // to the new point.
        if (message.kind == win::MessageKind::LeftButtonDown && isSheetMessage(editor, message)) {
            if (pressed())
                draw();
            corners = {double(message.position.x), double(message.position.y), double(message.position.x),
                       double(message.position.y)};
            draw();
        }
        // The loop looks at done only at its next test, so the position of a button release still
        // reaches the second corner below.
        done = message.kind == win::MessageKind::LeftButtonUp || message.kind == win::MessageKind::SystemKeyDown ||
               message.kind == win::MessageKind::RightButtonDown;
        if (mouse && pressed()) {
            const win::Point at = onSheet(editor, message);
            if (at.x != rounded(corners.x2) || at.y != rounded(corners.y2)) {
                draw();
                // The corners are not sorted. Dragging from (200, 150) to (120, 90) leaves x2 and
                // y2 smaller than x1 and y1.
                corners.x2 = at.x;
                corners.y2 = at.y;
                draw();
            }
        }
        refreshPreview(editor);
    }
    // No last draw is needed to remove the frame, because the whole sheet is redrawn. The copy pen
    // is set first so that the redraw does not start in inverting mode.
    copyPen(editor);
    win::setCursor(app, win::CursorShape::Arrow);
    redrawSheet(editor);
    // Only the cancel key gives an empty result. After a right button, a system key or a message
    // that ended the wait, the corners are returned as they stand, which is notPressed if no press
    // came before.
    if (cancelled)
        return std::nullopt;
    return corners;
}

std::optional<SheetXY> waitForCentre(Editor& editor, std::string_view prompt)
{
    showCaption(editor, prompt);
    win::Application& app = editor.desktop().app;
    for (;;) {
        win::Message message;
        win::getMessage(app, message);
        if (message.kind == win::MessageKind::Paint && isSheetMessage(editor, message)) {
            redrawSheet(editor);
        } else if (message.kind == win::MessageKind::Close && isPreviewMessage(editor, message)) {
            viewer::closePreview(editor.program);
            redrawSheet(editor);
        } else if (message.kind == win::MessageKind::LeftButtonUp && isSheetMessage(editor, message) &&
                   !insidePreview(editor, message)) {
            // The message came to the sheet, so its position needs no conversion. A release over
            // the preview is not taken as a choice, and the wait goes on.
            return SheetXY{double(message.position.x), double(message.position.y)};
        } else if (message.kind == win::MessageKind::RightButtonUp || isCancelKey(editor, message) ||
                   message.kind == win::MessageKind::SystemKeyDown || endsWaitAndIsHandedBack(editor, message)) {
            return std::nullopt;
        }
        refreshPreview(editor);
    }
}

} // namespace kuvix::editor
