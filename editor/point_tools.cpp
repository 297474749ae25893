/*
 * Turns clicks and drags on the sheet into changes of points: adding single points, rectangles and
 * boxes, moving, inserting and deleting points, and setting the standard depth and the zero point.
 * Mouse pixels become model x and y through the current view, while new points take their z from
 * the standard depth in the editor state. The interactive tools run a message loop with a handler
 * that keeps its state in local variables, and call endAction when it returns. Points and lines
 * are numbered from 1, and 0 stands for none.
 */
#include "editor/point_tools.h"

#include "editor/plane_definition.h"
#include "editor/scene_edits.h"
#include "editor/scene_turns.h"
#include "editor/sheet_drawing.h"
#include "core/number_format.h"
#include "platform/win/window.h"

#include <cmath>
#include <cstdio>

namespace kuvix::editor {

namespace {

// The borders count as inside: on a sheet 400 pixels wide, x may be 0 to 400. Callers test the
// snapped position, since snapping can move a pixel across the border.
bool insideSheet(const Editor& editor, SheetPoint pixel)
{
    return pixel.x >= 0 && pixel.y >= 0 && pixel.x <= sheetWidth(editor) && pixel.y <= sheetHeight(editor);
}

SheetPoint snapped(const Editor& editor, win::Point position)
{
    const SheetPoint pixel{double(position.x), double(position.y)};
    return editor.state.gridOn ? snapToGrid(editor.state.view, pixel, sheetWidth(editor)) : pixel;
}

// The view yields only x and y, so the caller has to supply the depth.
ModelPoint modelAt(const Editor& editor, SheetPoint pixel, double z)
{
    const SheetPoint model = pixelToModel(editor.state.view, pixel, sheetWidth(editor));
    return {model.x, model.y, z};
}

// The red circle and number of a point just added.
void drawAddedPoint(Editor& editor, SheetPoint pixel, std::int32_t number)
{
    gdi::RasterCanvas& canvas = win::windowCanvas(editor.state.windows.sheet);
    const int x = int(pixel.x);
    const int y = int(pixel.y);
    canvas.setRasterMode(gdi::RasterMode::Copy);
    canvas.setPen(gdi::PenStyle::Solid, 1);
    canvas.setNullBrush();
    canvas.setForeground(sheetRed);
    // With GDI's rule that the right and bottom edges lie outside the shape, the box from -2 to +3
    // gives a circle 5 pixels wide, centred on the point.
    canvas.ellipse(x - 2, y - 2, x + 3, y + 3);
    canvas.setFont("Arial", 10);
    canvas.setBackgroundMode(gdi::BackgroundMode::Transparent);
    canvas.textOut(x + 3, y + 3, std::to_string(number));
}

// The drag may run in any direction. A press at (300, 80) and a release at (100, 200) give left
// 100, right 300, top 80 and bottom 200, and the corners run around the shape from the top left.
// If either end lies off the sheet, the result is false and the corners are not filled in.
bool cornersOf(Editor& editor, win::Point press, win::Point release, ModelPoint (&corners)[4])
{
    const SheetPoint a = snapped(editor, press);
    const SheetPoint b = snapped(editor, release);
    if (!insideSheet(editor, a) || !insideSheet(editor, b))
        return false;
    const double left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    const double top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
    const double z = editor.state.standardDepth;
    corners[0] = modelAt(editor, {left, top}, z);
    corners[1] = modelAt(editor, {right, top}, z);
    corners[2] = modelAt(editor, {right, bottom}, z);
    corners[3] = modelAt(editor, {left, bottom}, z);
    return true;
}

// Relies on the shape's last line being the last in the table: its number is highlighted because
// the plane dialog works on the highlighted line. The second redraw shows what the dialog changed.
void afterShape(Editor& editor)
{
    editor.state.highlightedLine = editor.scene().lineCount;
    // The new shape is on the sheet while the dialog asks whether it is a plane.
    redrawSheet(editor);
    planeDefinitionDialog(editor);
    redrawSheet(editor);
    editor.state.sceneChanged = true;
}

} // namespace

void enterPointByClick(Editor& editor, win::Point release)
{
    Scene& scene = editor.scene();
    // Tested before anything else, so with a full table the user gets the message wherever the
    // click was.
    if (scene.pointCount >= scene.pointCapacity) {
        tooManyPoints(editor);
        return;
    }
    const SheetPoint pixel = snapped(editor, release);
    if (!insideSheet(editor, pixel))
        return;
    // Room for the point was checked above, so the only refusal handled here is that of the line
    // table.
    const EditResult result = appendClickedPoint(scene, modelAt(editor, pixel, editor.state.standardDepth));
    if (result == EditResult::TooManyLines) {
        tooManyLines(editor);
        return;
    }
    // The segment from the point before it in its line, drawn at once; a click that began a
    // new line has none.
    const LineEntry& line = scene.lines[std::size_t(scene.lineCount)];
    // The new point is the last entry of the last line, so the one before it sits at count - 1. If
    // the line holds 5, 6 and the new 7, count is 3 and entry 2 gives point 6. The range test that
    // follows also rejects the 0 used for a line just begun.
    const std::int32_t previous = line.count >= 2 ? scene.pointOf(scene.lineCount, line.count - 1) : 0;
    if (previous >= 1 && previous <= scene.pointCount) {
        gdi::RasterCanvas& canvas = win::windowCanvas(editor.state.windows.sheet);
        canvas.setPen(gdi::PenStyle::Solid, 1);
        canvas.setForeground(drawingColour(editor.state));
        drawClippedSegment(canvas, pointPixel(scene, editor.state.view, previous, sheetWidth(editor)), pixel);
    }
    drawAddedPoint(editor, pixel, scene.pointCount);
    // While clicks continue the same line, the segment and circle drawn above are enough. Only
    // when the highlight passes to another line is the whole sheet redrawn.
    if (editor.state.highlightedLine != scene.lineCount) {
        editor.state.highlightedLine = scene.lineCount;
        redrawSheet(editor);
    }
    editor.state.sceneChanged = true;
}

namespace {

// A shape from a framed drag: refused without room beyond its points and lines, recorded
// for undo, drawn between corners on the sheet, then given the plane dialog.
using AddShape = EditResult (*)(Scene&, const ModelPoint (&)[4]);
// Returns true only when the shape was added, which callers need to know before they touch its
// lines.
bool drawShape(Editor& editor, win::Point press, win::Point release, std::int32_t points, std::int32_t lines,
               int commandId, std::string_view description, AddShape add)
{
    Scene& scene = editor.scene();
    // Points must leave one place spare, while lines may fill their table. With a capacity of 100
    // points, a box of 8 is accepted up to 91 existing points and refused at 92.
    if (scene.pointCount + points >= scene.pointCapacity || scene.lineCount + lines > scene.lineCapacity) {
        tooManyPointsOrLines(editor);
        return false;
    }
    beginAction(editor, commandId, description);
    ModelPoint corners[4];
    if (!cornersOf(editor, press, release, corners))
        return false;
    // The result is not examined, because room for all the points and lines was checked above.
    add(scene, corners);
    afterShape(editor);
    return true;
}

} // namespace

void drawRectangle(Editor& editor, win::Point press, win::Point release)
{
    drawShape(editor, press, release, 4, 1, 0, "Draw rectangle|Quadrat zeichnen", addRectangle);
}

void drawBox(Editor& editor, win::Point press, win::Point release)
{
    // Without this exit, a refused box would let the loop below overwrite the plane flag and
    // colour of lines that belong to something else.
    if (!drawShape(editor, press, release, 8, 6, 26, "Draw cube|Kubus zeichnen", addBox))
        return;
    Scene& scene = editor.scene();
    // The other five faces take what the dialog chose for the last one.
    const LineEntry& last = scene.lines[std::size_t(scene.lineCount)];
    // The box's six faces are the last six lines. With 10 lines, the loop covers 5 to 9 and copies
    // from 10.
    for (std::int32_t k = scene.lineCount - 5; k < scene.lineCount; ++k) {
        LineEntry& face = scene.lines[std::size_t(k)];
        face.isPlane = last.isPlane;
        face.red = last.red;
        face.green = last.green;
        face.blue = last.blue;
    }
    redrawSheet(editor);
}

// A press picks a point and looks up its neighbours, moves drag rubber lines from those neighbours
// to the mouse, and the release stores the new x and y. The depth stays as it was, and the point
// itself is not changed before the release.
void movePointTool(Editor& editor)
{
    const Bilingual select{"Punkt verschieben: Welchen Punkt?", "Move point: Select point."};
    Scene& scene = editor.scene();
    std::int32_t selected = 0;
    std::int32_t neighbours[2] = {0, 0};
    bool dragging = false;
    win::Point last{};
    gdi::RasterCanvas& canvas = win::windowCanvas(editor.state.windows.sheet);
    auto rubber = [&](win::Point to) {
        // Drawing in white with XOR flips the pixels, so a second call with the same position
        // removes the lines again. The canvas then goes back to copy mode for the other drawing
        // code.
        canvas.setRasterMode(gdi::RasterMode::Xor);
        canvas.setPen(gdi::PenStyle::Solid, 1);
        canvas.setForeground(gdi::white);
        // A point with one neighbour has it as both; the same line drawn twice in the
        // inverting mode would be no line at all.
        for (std::int32_t n = 0; n < (neighbours[1] == neighbours[0] ? 1 : 2); ++n)
            drawClippedSegment(canvas, pointPixel(scene, editor.state.view, neighbours[n], sheetWidth(editor)),
                               {double(to.x), double(to.y)});
        canvas.setRasterMode(gdi::RasterMode::Copy);
    };
    runToolLoop(editor, editor.text(select), win::CursorShape::UpArrow, [&](const win::Message& event) {
        if (event.kind == win::MessageKind::Paint && dragging) {
            rubber(last); // the sheet was drawn afresh
        } else if (event.kind == win::MessageKind::LeftButtonDown && !dragging) {
            // With several points under the mouse, the first one that has two neighbours is taken.
            // If none has, the last one looked at stays selected, even if it belongs to no line.
            for (std::int32_t p : pointsUnder(editor, event.position)) {
                selected = p;
                neighbours[0] = neighbours[1] = 0;
                // The search goes from the newest line back and stops at the first that contains
                // the point, so only that line supplies rubber lines when several share the point.
                for (std::int32_t k = scene.lineCount; k >= 1; --k) {
                    const LineEntry& line = scene.lines[std::size_t(k)];
                    // In a closed ring the point is first and last: the entry after its
                    // first place and the one before its last are its two neighbours.
                    bool found = false;
                    for (std::int32_t j = 1; j <= line.count; ++j) {
                        if (scene.pointOf(k, j) != p)
                            continue;
                        if (j > 1)
                            neighbours[0] = scene.pointOf(k, j - 1);
                        if (j < line.count)
                            neighbours[1] = scene.pointOf(k, j + 1);
                        found = true;
                    }
                    if (found)
                        break;
                }
                if (neighbours[0] != 0 && neighbours[1] != 0)
                    break;
            }
            if (selected == 0)
                return ToolReply::Continue;
            // After these two steps either both neighbours are set or both are 0, so the later
            // tests need to look at the first one only. A point outside every line keeps 0 and is
            // dragged without rubber lines.
            if (neighbours[0] == 0)
                neighbours[0] = neighbours[1];
            if (neighbours[1] == 0)
                neighbours[1] = neighbours[0];
            showPrompt(editor, editor.text({"Punkt verschieben: Wohin?", "Move point: Destination?"}));
            const SheetPoint at = pointPixel(scene, editor.state.view, selected, sheetWidth(editor));
            canvas.setNullBrush();
            canvas.setForeground(sheetRed);
            canvas.ellipse(int(at.x) - 3, int(at.y) - 3, int(at.x) + 4, int(at.y) + 4);
            win::setCursor(editor.desktop().app, win::CursorShape::SizeAll);
            dragging = true;
            // Remembered before the first draw, because the next move erases at exactly this
            // position.
            last = event.position;
            if (neighbours[0] != 0)
                rubber(last);
        } else if (event.kind == win::MessageKind::MouseMove && dragging) {
            if (neighbours[0] != 0) {
                rubber(last);
                rubber(event.position);
            }
            last = event.position;
        } else if (event.kind == win::MessageKind::LeftButtonUp && dragging) {
            const SheetPoint model = modelAt(editor, event.position);
            // Lines refer to points by number, so every line through this point follows without
            // being edited.
            scene.points[std::size_t(selected)].x = model.x;
            scene.points[std::size_t(selected)].y = model.y;
            // Both values are reset before the drag is wrapped up: a press that hits nothing is
            // recognised by selected being 0, and a paint must no longer draw rubber lines.
            dragging = false;
            selected = 0;
            endOfDrag(editor, editor.text(select));
        }
        return ToolReply::Continue;
    });
    endAction(editor);
}

// Each release on an existing point inserts a new one before it, and the tool stays active for
// more. When several points lie under the mouse, the first one found is used.
void insertPointTool(Editor& editor)
{
    Scene& scene = editor.scene();
    // A full table is refused before the loop starts, but endAction is still called, as on the
    // normal way out.
    if (scene.pointCount >= scene.pointCapacity) {
        tooManyPoints(editor);
        endAction(editor);
        return;
    }
    runToolLoop(editor, editor.text({"Punkt einfügen: Wo?", "Insert point: Destination?"}), win::CursorShape::UpArrow,
                [&](const win::Message& event) {
                    if (event.kind != win::MessageKind::LeftButtonUp)
                        return ToolReply::Continue;
                    const std::vector<std::int32_t> under = pointsUnder(editor, event.position);
                    if (under.empty())
                        return ToolReply::Continue;
                    // The position comes from the click plus the view's gridX and gridY, and the
                    // depth is the standard depth, not that of the point clicked.
                    SheetPoint model = modelAt(editor, event.position);
                    model.x += editor.state.view.gridX;
                    model.y += editor.state.view.gridY;
                    const EditResult result =
                        insertPointBefore(scene, under.front(), {model.x, model.y, editor.state.standardDepth});
                    if (result != EditResult::Done) {
                        tooManyPoints(editor);
                        return ToolReply::Continue;
                    }
                    editor.state.sceneChanged = true;
                    showCounts(editor);
                    redrawSheet(editor);
                    return ToolReply::Continue;
                });
    endAction(editor);
}

void deletePointTool(Editor& editor)
{
    Scene& scene = editor.scene();
    runToolLoop(editor, editor.text({"Punkt löschen: Welchen?", "Delete point: Which one?"}),
                win::CursorShape::UpArrow, [&](const win::Message& event) {
                    if (event.kind != win::MessageKind::LeftButtonUp)
                        return ToolReply::Continue;
                    // Numbers go on after a deletion: the point that moved into the number
                    // just deleted is not looked at again in this click.
                    const int width = sheetWidth(editor);
                    // The bound is read afresh on each pass because deletions shrink the table. If
                    // points 2 and 3 of 5 lie under the click, deleting 2 turns 3 into the new 2;
                    // the loop goes on with 3, formerly 4, and the other hit waits for the next
                    // click.
                    for (std::int32_t i = 1; i <= scene.pointCount; ++i) {
                        const SheetPoint pixel = pointPixel(scene, editor.state.view, i, width);
                        // Less than 3 pixels away on both axes counts as a hit, so the area is a
                        // square: an offset of 2.9 hits and 3 does not.
                        if (std::fabs(pixel.x - event.position.x) < 3 && std::fabs(pixel.y - event.position.y) < 3)
                            deletePointTidily(scene, i);
                    }
                    editor.state.sceneChanged = true;
                    showCounts(editor);
                    redrawSheet(editor);
                    return ToolReply::Continue;
                });
    endAction(editor);
}

// Redraws the sheet first and then lays the ruler over it, so it can be called at any time without
// leaving an older ruler behind. Ticks stand every 20 pixels down the middle column, each labelled
// with the model y at its height, which the depth tool reads as z.
void drawDepthRuler(Editor& editor)
{
    redrawSheet(editor);
    gdi::RasterCanvas& canvas = win::windowCanvas(editor.state.windows.sheet);
    const int width = sheetWidth(editor);
    const int height = sheetHeight(editor);
    const int x = width / 2;
    canvas.setForeground(sheetRed);
    canvas.setPen(gdi::PenStyle::Solid, 2);
    canvas.moveTo(x, 0);
    canvas.lineTo(x, height);
    canvas.setPen(gdi::PenStyle::Solid, 1);
    canvas.setFont("Arial", 10);
    canvas.setBackgroundMode(gdi::BackgroundMode::Transparent);
    for (int y = 0; y <= height; y += 20) {
        canvas.moveTo(x - 3, y);
        canvas.lineTo(x + 4, y);
        const double value = pixelToModel(editor.state.view, {double(x), double(y)}, width).y;
        char text[64];
        // snprintf cuts off a text longer than the buffer and still terminates it, so a huge value
        // cannot write past the end.
        std::snprintf(text, sizeof text, "%.4f", value);
        canvas.textOut(x + 4, y - 8, text);
    }
}

// The scene itself is turned to a side view in which the vertical direction stands for depth, and
// it has to be turned back after the loop however the loop ended. Leaving out that step would keep
// the user's model turned.
void standardDepthTool(Editor& editor)
{
    Scene& scene = editor.scene();
    turnToSideView(scene);
    auto drawRuler = [&] { drawDepthRuler(editor); };
    drawRuler();
    runToolLoop(editor, editor.text({"Standardtiefe auf der roten Linie anklicken!",
                                     "Select standard depth on the red line."}),
                win::CursorShape::UpArrow, [&](const win::Message& event) {
                    // A repaint of the sheet wipes the ruler, so both are drawn again.
                    if (event.kind == win::MessageKind::Paint) {
                        drawRuler();
                        return ToolReply::Continue;
                    }
                    if (event.kind != win::MessageKind::LeftButtonUp)
                        return ToolReply::Continue;
                    // Only the height of the click counts; x is ignored, so the click need not hit
                    // the red line exactly.
                    editor.state.standardDepth = modelAt(editor, event.position).y;
                    const std::string value = formatNumber(editor.state.standardDepth);
                    message(editor,
                            {std::string("Neue Standardtiefe (z-Wert): ") + value,
                             std::string("New standard depth (z-value): ") + value},
                            {"Standardtiefe eingeben", "Enter standard depth"});
                    return ToolReply::End;
                });
    // Must come before the final redraw, which would otherwise still show the side view. If the
    // loop ended without a click, the standard depth is unchanged and only the turn is undone.
    turnBackFromSideView(scene);
    endAction(editor);
    editor.state.sceneChanged = true;
    redrawSheet(editor);
}

void centreZeroCommand(Editor& editor)
{
    centreZeroPoint(editor.scene());
    editor.state.sceneChanged = true;
    redrawSheet(editor);
}

// The first release sets the new zero point and ends the tool. Only x and y are handed on, since a
// click on the sheet says nothing about depth.
void moveZeroTool(Editor& editor)
{
    runToolLoop(editor, editor.text({"Nullpunkt verschieben: Wohin?", "Move center: Destination?"}),
                win::CursorShape::UpArrow, [&](const win::Message& event) {
                    if (event.kind != win::MessageKind::LeftButtonUp)
                        return ToolReply::Continue;
                    const SheetPoint model = modelAt(editor, event.position);
                    shiftZeroPoint(editor.scene(), model.x, model.y);
                    return ToolReply::End;
                });
    endAction(editor);
    editor.state.sceneChanged = true;
    redrawSheet(editor);
}

} // namespace kuvix::editor
