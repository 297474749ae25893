#include "editor/framed_operations.h"

#include "core/syntax_analysis.h"
#include "editor/framed_geometry.h"
#include "editor/framed_helpers.h"
#include "editor/framed_line_edits.h"
#include "editor/framed_sweeps.h"
#include "editor/plane_definition.h"
#include "editor/text_label_dialog.h"
#include "editor/text_label_edit.h"
#include "platform/win/ui.h"
#include "platform/win/window.h"

#include <vector>

namespace kuvix::editor {

namespace {

void repairLines(Editor& editor) { optimiseLines(editor.scene(), editor.desktop().host, editor.language()); }

// The points no entry 1 .. lineCount refers to.
std::vector<bool> unusedPoints(const Scene& scene)
{
    std::vector<bool> unused(std::size_t(scene.pointCount) + 1, true);
    for (std::int32_t k = 1; k <= scene.lineCount; ++k) {
        const std::int32_t* points = scene.pointList(k);
        for (std::int32_t j = 1; j <= scene.lines[std::size_t(k)].count; ++j)
            if (points[j] >= 1 && points[j] <= scene.pointCount)
                unused[std::size_t(points[j])] = false;
    }
    return unused;
}

// Every framed entry goes; of its points those that no remaining entry uses go with it.
// Whether an entry is framed depends on where its points lie, which neither removing
// entries nor erasing unused points changes, so the frame is judged once and the points
// are taken out at the end: a point of two framed entries is kept while the second still
// uses it and goes with it, as entry by entry. Deleting an unused point changes no other
// point's use, so they are taken from the highest number down, where a deletion renumbers
// none of those still to be examined.
void deleteFramedLines(Editor& editor, const Frame& frame)
{
    Scene& scene = editor.scene();
    const FramedPoints framed = framedPointsOf(editor, frame);
    bool deleted = false;
    for (std::int32_t k = 1; k <= scene.lineCount;) {
        if (!framed.holdsLine(scene, k)) {
            ++k;
            continue;
        }
        const std::int32_t* points = scene.pointList(k);
        for (std::int32_t j = 1; j <= scene.lines[std::size_t(k)].count; ++j)
            if (points[j] >= 1 && points[j] <= scene.pointCount)
                scene.points[std::size_t(points[j])].mark = markedPoint;
        deleteLine(scene, k);
        deleted = true;
    }
    if (!deleted)
        return;
    const std::vector<bool> unused = unusedPoints(scene);
    for (std::int32_t i = scene.pointCount; i >= 1; --i) {
        if (scene.points[std::size_t(i)].mark != markedPoint)
            continue;
        if (unused[std::size_t(i)])
            deletePoint(scene, i);
        else
            scene.points[std::size_t(i)].mark = 0;
    }
}

// Framed points are judged by where they lie, which erasing others does not change, so
// they are erased from the highest number down.
void eraseFramedPoints(Editor& editor, const Frame& frame)
{
    Scene& scene = editor.scene();
    const FramedPoints framed = framedPointsOf(editor, frame);
    for (std::int32_t i = scene.pointCount; i >= 1; --i)
        if (framed[i])
            deletePoint(scene, i);
}

void moveFramedLines(Editor& editor, const Frame& frame)
{
    Scene& scene = editor.scene();
    const std::optional<PixelOffset> offset = moveFrame(
        editor, frame, editor.text({"Eingerahmte Linien verschieben: Wohin?", "Move framed lines: Destination?"}));
    if (!offset)
        return;
    const SheetXY d = modelOffset(editor, frame, *offset);
    markFramedLines(scene, framedPointsOf(editor, frame));
    const std::optional<double> dz = pickDepthOffset(
        editor, editor.text({"Linien verschieben: Wohin (Tiefe z)?", "Move lines: Destination (Depth z)?"}));
    if (!dz)
        return;
    moveMarked(scene, d.x, d.y, *dz);
    clearMarks(scene);
    repairLines(editor);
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
    markFramedLines(scene, framedPointsOf(editor, frame));
    const std::optional<int> angle = pickAngle(
        editor, frame, editor.text({"TURN: Winkel (Maus dreht den Fokus)?", "TURN: Angle (moving mouse turns focus)?"}));
    if (!angle)
        return;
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
    const Frame target = dragged == notPressed ? dragged : orderedFrame({dragged.x1, dragged.y1}, {dragged.x2, dragged.y2});
    scaleMarked(scene, frame, target, modelOfPixel(editor, {frame.x1, frame.y1}),
                modelOfPixel(editor, {target.x1, target.y1}));
}

void untieFramedPointsItem(Editor& editor, const Frame& frame)
{
    if (untieFramedPoints(editor.scene(), framedPointsOf(editor, frame)) == UntieResult::TooManyLines)
        tooManyLines(editor);
    repairLines(editor);
}

void planesOnOff(Editor& editor, const Frame& frame)
{
    Scene& scene = editor.scene();
    markFramedLines(scene, framedPointsOf(editor, frame));
    editor.state.highlightedLine = 0;
    planeDefinitionDialog(editor);
    applyPlaneTemplate(scene);
}

void editTextLabels(Editor& editor, const Frame& frame)
{
    Scene& scene = editor.scene();
    const FramedPoints framed = framedPointsOf(editor, frame);
    markFramedPoints(scene, framed);
    std::int32_t count = 0, last = 0;
    for (std::int32_t i = 1; i <= scene.pointCount; ++i)
        if (framed[i]) {
            ++count;
            last = i;
        }
    const std::optional<std::string> label = textLabelDialog(editor, last, count);
    if (!label)
        return;
    for (std::int32_t i = 1; i <= scene.pointCount; ++i)
        if (scene.points[std::size_t(i)].mark == markedPoint)
            scene.pointLabels.set(std::size_t(i), relabelled(scene.pointLabel(i), *label));
}

} // namespace

FramedPoints framedPointsOf(const Editor& editor, const Frame& frame)
{
    return FramedPoints(editor.program.scene, frame, [&](double x, double y) { return pixelOfModel(editor, x, y); });
}

void runFramedOperation(Editor& editor, FramedItem item, const Frame& frame)
{
    Scene& scene = editor.scene();
    switch (item) {
    case FramedItem::UntieLines:
        untieFramedLines(scene, framedPointsOf(editor, frame));
        repairLines(editor);
        break;
    case FramedItem::DeleteLines:
        deleteFramedLines(editor, frame);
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
        eraseFramedPoints(editor, frame);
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
    clearMarks(scene);
    editor.state.sceneChanged = true;
}

void framedSelectionMenu(Editor& editor, const Frame& frame, win::Point at)
{
    const std::optional<FramedItem> item = chosenItem(win::trackPopupMenu(
        editor.desktop().ui, framedSelectionPopup(editor.language()), win::clientToScreen(editor.state.windows.sheet, at)));
    if (!item)
        return;
    beginAction(editor, 0, actionDescription(*item));
    runFramedOperation(editor, *item, frame);
}

} // namespace kuvix::editor
