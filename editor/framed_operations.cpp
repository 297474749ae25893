/*
 * Runs the operation picked for the lines and points inside a frame. Control goes from the pop-up
 * through beginAction to the switch in runFramedOperation, which calls a local step, a sweep or an
 * edit of the line tables. The interactive steps here pass their selection on through the points'
 * marks: they judge what is framed, mark it, and change what is marked once the mouse or a dialog
 * has answered. A step given up halfway just returns with its marks still set, because
 * runFramedOperation clears them after the switch.
 */
#include "editor/framed_operations.h"

#include "core/model/syntax_analysis.h"
#include "editor/current_line.h"
#include "editor/windowless/framed_geometry.h"
#include "editor/framed_helpers.h"
#include "editor/windowless/framed_line_edits.h"
#include "editor/framed_sweeps.h"
#include "editor/plane_definition.h"
#include "editor/text_label_dialog.h"
#include "editor/windowless/text_label_edit.h"
#include "win/ui.h"
#include "win/window.h"

#include <optional>
#include <vector>

namespace kuvix::editor {

namespace {

void moveFramedLines(Editor& editor, const Frame& frame)
{
    const std::optional<ModelShift> d =
        pickLinesDestination(editor, frame, {"Eingerahmte Linien verschieben: Wohin?", "Move framed lines: Destination?"},
                             {"Linien verschieben: Wohin (Tiefe z)?", "Move lines: Destination (Depth z)?"});
    if (!d)
        return;
    moveMarked(editor.scene(), d->x, d->y, d->z);
    endFramedChange(editor);
}

void moveFramedPoints(Editor& editor, const Frame& frame)
{
    Scene& scene = editor.scene();
    const std::optional<PixelOffset> offset =
        moveFrame(editor, frame,
                  editor.text({"Markierte Punkte verschieben: Wohin (xy-Richtung)?", "Move framed points: Destination xy?"}));
    if (!offset)
        return;
    const SheetXY d = modelOffset(editor, frame, *offset);
    // The marks are set between the two waits: pickDepthOffset moves the box of the marked points,
    // so it needs them, and the framing has to be judged while the points still lie where the user
    // framed them.
    markFramedPoints(scene, framedPointsOf(editor, frame));
    const std::optional<double> dz =
        pickDepthOffset(editor, editor.text({"Markierte Punkte verschieben: Wohin (Tiefe/Entfernung z)?",
                                             "Move framed points: Destination (Depth/distance z)?"}));
    if (!dz)
        return;
    moveMarked(scene, d.x, d.y, *dz);
}

void turnFramedLines(Editor& editor, const Frame& frame)
{
    Scene& scene = editor.scene();
    // Marking before the dial is harmless if the angle is not given: the early return leaves the
    // clearing to runFramedOperation.
    markFramedLines(scene, framedPointsOf(editor, frame));
    const std::optional<int> angle = pickAngle(
        editor, frame, editor.text({"TURN: Winkel (Maus dreht den Fokus)?", "TURN: Angle (moving mouse turns focus)?"}));
    if (!angle)
        return;
    // The turn is about the middle of the frame, not of the marked points, so the same lines
    // framed off-centre end up in another place.
    turnMarked(scene, modelOfPixel(editor, frame.centre()), *angle);
}

void scaleFramedLines(Editor& editor, const Frame& frame)
{
    Scene& scene = editor.scene();
    markFramedLines(scene, framedPointsOf(editor, frame));
    const std::optional<Frame> chosen =
        dragTargetFrame(editor, editor.text({"SCALE: Zielfokus (Linke Maustaste festhalten und aufziehen)?",
                                             "SCALE: Destination focus (hold left mouse button and drag mouse)?"}));
    if (!chosen)
        return;
    const Frame dragged = *chosen;
    // The corners come as dragged, in either direction, so they are ordered before x1, y1 is used
    // as the target's corner. The value notPressed is passed on unchanged, so that scaleMarked
    // still receives it as such.
    const Frame target = dragged == notPressed ? dragged : orderedFrame({dragged.x1, dragged.y1}, {dragged.x2, dragged.y2});
    scaleMarked(scene, frame, target, modelOfPixel(editor, {frame.x1, frame.y1}),
                modelOfPixel(editor, {target.x1, target.y1}));
}

void untieFramedPointsItem(Editor& editor, const Frame& frame)
{
    if (untieFramedPoints(editor.scene(), framedPointsOf(editor, frame)) == UntieResult::TooManyLines)
        tooManyLines(editor);
    // The repair runs after a refusal too, since untieFramedPoints stops where the room ends and
    // the lines it has cut up to then stay cut.
    repairLines(editor);
}

void planesOnOff(Editor& editor, const Frame& frame)
{
    Scene& scene = editor.scene();
    markFramedLines(scene, framedPointsOf(editor, frame));
    editor.state.highlightedLine = 0;
    // applyPlaneTemplate reads the plane flag and the colour from line entry 0, so the dialog has
    // to come first. It passes over marked lines of fewer than 3 points and closes open ones.
    planeDefinitionDialog(editor);
    applyPlaneTemplate(scene);
}

void editTextLabels(Editor& editor, const Frame& frame)
{
    Scene& scene = editor.scene();
    const FramedPoints framed = framedPointsOf(editor, frame);
    markFramedPoints(scene, framed);
    // The dialog gets the highest framed number and how many there are: points 4, 7 and 9 give
    // last 9 and count 3. With nothing framed both stay 0.
    std::int32_t count = 0, last = 0;
    for (std::int32_t i = 1; i <= scene.pointCount; ++i)
        if (framed[i]) {
            ++count;
            last = i;
        }
    const std::optional<std::string> label = textLabelDialog(editor, last, count);
    if (!label)
        return;
    // Each label is worked out from the point's own old label and the answer, so the marked points
    // need not end with equal labels.
    for (std::int32_t i = 1; i <= scene.pointCount; ++i)
        if (scene.pointMark(i) == markedPoint)
            scene.pointLabels.set(std::size_t(i), relabelled(scene.pointLabel(i), *label));
}

} // namespace

void repairLines(Editor& editor) { optimiseLines(editor.scene(), editor.desktop().host, editor.language()); }

void endFramedChange(Editor& editor)
{
    clearMarks(editor.scene());
    repairLines(editor);
}

std::optional<ModelShift> pickLinesDestination(Editor& editor, const Frame& frame, Bilingual where, Bilingual depth)
{
    const std::optional<PixelOffset> offset = moveFrame(editor, frame, editor.text(where));
    if (!offset)
        return std::nullopt;
    const SheetXY d = modelOffset(editor, frame, *offset);
    // Escape in the first wait returns before any mark is set; Escape in the second leaves the
    // marks for the caller to clear.
    markFramedLines(editor.scene(), framedPointsOf(editor, frame));
    const std::optional<double> dz = pickDepthOffset(editor, editor.text(depth));
    if (!dz)
        return std::nullopt;
    return ModelShift{d.x, d.y, *dz};
}

FramedPoints framedPointsOf(const Editor& editor, const Frame& frame)
{
    // The result is a snapshot under the present view and point numbering. Take it anew after
    // points were added, deleted or moved, or the view was changed. The lambda is called only
    // while the constructor runs, so its reference to the editor does not outlive this call.
    return FramedPoints(editor.program.scene, frame, [&](double x, double y) { return pixelOfModel(editor, x, y); });
}

void runFramedOperation(Editor& editor, FramedItem item, const Frame& frame)
{
    Scene& scene = editor.scene();
    // Untie and delete lines take an empty entry for a framed line and remove it.
    std::optional<CurrentLineAside> currentLine;
    // Being declared outside the switch, the optional keeps its object until the function returns,
    // so its destructor runs after the operation and after clearMarks.
    if (item != FramedItem::UntieLines && item != FramedItem::DeleteLines)
        currentLine.emplace(scene);
    switch (item) {
    case FramedItem::UntieLines:
        untieFramedLines(scene, framedPointsOf(editor, frame));
        repairLines(editor);
        break;
    case FramedItem::DeleteLines:
        deleteFramedLines(scene, framedPointsOf(editor, frame));
        repairLines(editor);
        break;
    case FramedItem::MoveLines: moveFramedLines(editor, frame); break;
    case FramedItem::DragLines: dragLines(editor, frame); break;
    case FramedItem::RotateLines: rotateLines(editor, frame); break;
    case FramedItem::CopyAndTurnLines: copyAndTurnLines(editor, frame); break;
    case FramedItem::CopyLines: copyLines(editor, frame); break;
    case FramedItem::TurnLines: turnFramedLines(editor, frame); break;
    case FramedItem::ScaleLines: scaleFramedLines(editor, frame); break;
    case FramedItem::UntiePoints: untieFramedPointsItem(editor, frame); break;
    case FramedItem::ErasePoints:
        eraseFramedPoints(scene, framedPointsOf(editor, frame));
        repairLines(editor);
        break;
    case FramedItem::MovePoints: moveFramedPoints(editor, frame); break;
    case FramedItem::ShiftPointsAtRandom:
        markFramedPoints(scene, framedPointsOf(editor, frame));
        shiftMarkedAtRandom(scene, editor.state.random);
        break;
    case FramedItem::PlanesOnOff: planesOnOff(editor, frame); break;
    case FramedItem::EditTextLabels: editTextLabels(editor, frame); break;
    }
    // The steps that return early rely on this line. A mark left over would make the next
    // operation change points outside its own frame.
    clearMarks(scene);
    editor.state.sceneChanged = true;
}

void framedSelectionMenu(Editor& editor, const Frame& frame, win::Point at)
{
    const std::optional<FramedItem> item = chosenItem(win::trackPopupMenu(
        editor.desktop().ui, framedSelectionPopup(editor.language()), win::clientToScreen(editor.state.windows.sheet, at)));
    if (!item)
        return;
    // The action begins only once an item is certain, and before the operation touches the scene.
    beginAction(editor, 0, actionDescription(*item));
    runFramedOperation(editor, *item, frame);
}

} // namespace kuvix::editor
