#include "editor/framed_sweeps.h"

#include "core/number_reading.h"
#include "core/read_failure.h"
#include "core/syntax_analysis.h"
#include "core/table_limits.h"
#include "core/transforms.h"
#include "editor/extract_marked.h"
#include "editor/framed_geometry.h"
#include "editor/framed_helpers.h"
#include "editor/framed_line_edits.h"
#include "editor/framed_operations.h"
#include "editor/plane_definition.h"
#include "editor/sweep_sizes.h"
#include "editor/undo_snapshot.h"
#include "platform/win/application.h"
#include "platform/win/cursor.h"
#include "platform/win/ui.h"

#include <cmath>
#include <functional>
#include <new>

namespace kuvix::editor {

namespace {

void repairLines(Editor& editor) { optimiseLines(editor.scene(), editor.desktop().host, editor.language()); }

// A whole number typed into an input box, rounded; an empty answer is 0. Answers beyond
// every table are kept large, so that the size check refuses them.
std::int64_t typedCount(std::string_view answer)
{
    const double value = std::round(readNumber(answer));
    if (std::isnan(value))
        return 0;
    return std::int64_t(std::clamp(value, -1e15, 1e15));
}

std::int64_t askCount(Editor& editor, std::string_view title, Bilingual prompt, std::string_view initial)
{
    return typedCount(win::inputBox(editor.desktop().ui, title, editor.text(prompt), initial));
}

TemplateKind templateKind(const Scene& scene)
{
    return scene.lines[0].isPlane ? TemplateKind::Plane : TemplateKind::Polyline;
}

// Refuses sizes beyond the tables' limits with the message; otherwise grows the tables to
// them. The capacities follow the tables, so the point tools find the room there is. The
// limits are the reader's, so that what a sweep builds can always be saved and handed back.
bool growTo(Editor& editor, const TableSizes& sizes)
{
    if (passedLimit(sizes, editor.program.readLimits) != TableLimit::None) {
        tooManyPointsOrLines(editor);
        return false;
    }
    growTables(editor.scene(), std::int32_t(sizes.points), std::int32_t(sizes.lines),
               std::int32_t(sizes.pointsPerLine));
    return true;
}

CurrentObject currentObject(Editor& editor, ObjectCounters& counters)
{
    Scene& scene = editor.scene();
    return CurrentObject{scene, editor.program.view, counters,
                         scene.objectName.empty() ? std::string_view("Noname") : std::string_view(scene.objectName),
                         NewPointLabels::Dotted};
}

// The object back in the scene's counts after a sweep enlarged it.
void takeBack(Scene& scene, const ObjectCounters& counters)
{
    scene.pointCount = counters.base + counters.objPoints;
    scene.lineCount = counters.lineBase + counters.objLines;
}

// ROTATE and copy and turn show planes they made.
void countPlanes(Editor& editor)
{
    Scene& scene = editor.scene();
    scene.planeCount = 0;
    for (std::int32_t k = 1; k <= scene.lineCount; ++k)
        if (scene.lines[std::size_t(k)].isPlane)
            ++scene.planeCount;
    if (scene.planeCount != 0) {
        scene.showPlanes = true;
        editor.program.settings.optionFlags |= option::planes;
    }
}

// The turning centre of ROTATE and copy and turn: the clicked pixel, the frame widened to
// have it as its centre, and the model position every point is shifted by while the sweep
// turns about the Z axis.
struct TurningCentre {
    Frame frame;
    SheetXY model;
};
std::optional<TurningCentre> askTurningCentre(Editor& editor, const Frame& frame, Bilingual prompt)
{
    const std::optional<SheetXY> centre = waitForCentre(editor, editor.text(prompt));
    if (!centre)
        return std::nullopt;
    return TurningCentre{centredOn(frame, *centre), modelOfPixel(editor, *centre)};
}

// The points shifted so that the Z axis passes through the centre, and back whatever
// happens in between.
class CentreShift {
public:
    CentreShift(Scene& scene, SheetXY centre) : scene_(scene), centre_(centre)
    {
        shiftAllPoints(scene_, -centre_.x, -centre_.y);
    }
    ~CentreShift() { shiftAllPoints(scene_, centre_.x, centre_.y); }
    CentreShift(const CentreShift&) = delete;
    CentreShift& operator=(const CentreShift&) = delete;

private:
    Scene& scene_;
    SheetXY centre_;
};

const Bilingual rotateAnglePrompt{"ROTATE: Winkel (Maus dreht den Fokus)?", "ROTATE: Angle (moving mouse turns focus)?"};
const Bilingual copyTurnAnglePrompt{"COPY/TURN: Winkel (Maus dreht den Fokus)?",
                                    "COPY/TURN: Angle (moving mouse turns focus)?"};

} // namespace

void storeOrRestore(Editor& editor, const std::function<void()>& change)
{
    Scene& scene = editor.scene();
    UndoSnapshot before;
    try {
        takeSnapshot(scene, before);
    } catch (const std::bad_alloc&) {
        errorMessage(editor, {"Zu wenig Speicher. Die Linien bleiben, wie sie waren.",
                              "Too little memory. The lines stay as they were."});
        return;
    }
    try {
        change();
        return;
    } catch (const ReadFailure& failure) {
        restoreSnapshot(scene, before);
        errorMessage(editor, {failure.german(), failure.english()});
    } catch (const std::bad_alloc&) {
        restoreSnapshot(scene, before);
        errorMessage(editor, {"Zu wenig Speicher. Die Linien bleiben, wie sie waren.",
                              "Too little memory. The lines stay as they were."});
    }
}

void dragLines(Editor& editor, const Frame& frame)
{
    Scene& scene = editor.scene();
    const std::optional<PixelOffset> offset =
        moveFrame(editor, frame, editor.text({"DRAG: Wohin in xy-Richtung?", "DRAG: Destination xy?"}));
    if (!offset)
        return;
    const SheetXY d = modelOffset(editor, frame, *offset);
    markFramedLines(scene, framedPointsOf(editor, frame));
    const std::optional<double> depth = pickDepthOffset(
        editor, editor.text({"DRAG: Wohin (Tiefe/Entfernung z)?", "DRAG: Destination (Depth/distance z)?"}));
    if (!depth)
        return;
    const double dz = *depth;
    editor.state.highlightedLine = 0;
    planeDefinitionDialog(editor);
    win::setCursor(editor.desktop().app, win::CursorShape::Hourglass);
    const TemplateKind kind = templateKind(scene);
    if (growTo(editor, dragSizes(scene, countMarked(scene), kind))) {
        storeOrRestore(editor, [&] {
            ObjectCounters counters = extractMarked(scene);
            const LineEntry plane = scene.lines[0];
            if (kind == TemplateKind::Plane)
                dragPlaneSweep(currentObject(editor, counters), d.x, d.y, dz,
                               PlaneColour{double(plane.red), double(plane.green), double(plane.blue)});
            else
                dragSweep(currentObject(editor, counters), d.x, d.y, dz);
            takeBack(scene, counters);
        });
    }
    // DRAG leaves the template as the tables make it.
    scene.lines[0] = LineEntry{};
    clearMarks(scene);
    repairLines(editor);
    win::setCursor(editor.desktop().app, win::CursorShape::Arrow);
}

void rotateLines(Editor& editor, const Frame& frame)
{
    Scene& scene = editor.scene();
    markFramedLines(scene, framedPointsOf(editor, frame));
    const std::optional<TurningCentre> centre =
        askTurningCentre(editor, frame, {"ROTATE: Drehzentrum (links klicken)?", "ROTATE: Turning center (click left)?"});
    if (!centre)
        return;
    const std::optional<int> dialled = pickAngle(editor, centre->frame, editor.text(rotateAnglePrompt));
    if (!dialled)
        return;
    const int angle = *dialled;
    const std::int64_t steps = askCount(editor, "ROTATE", {"In wievielen Schritten rotieren?", "Rotate how many steps?"}, "4");
    if (steps <= 0)
        return;
    editor.state.highlightedLine = 0;
    planeDefinitionDialog(editor);
    const TemplateKind kind = templateKind(scene);
    if (!growTo(editor, rotateSizes(scene, countMarked(scene), angle, steps, kind)))
        return;
    storeOrRestore(editor, [&] {
        const CentreShift shift(scene, centre->model);
        ObjectCounters counters = extractMarked(scene);
        const SweepSteps sweep{double(angle), steps};
        if (kind == TemplateKind::Plane) {
            const gdi::Colour colour = editor.state.chosenColour;
            planeSweep(currentObject(editor, counters), Axis::Z, sweep,
                       PlaneColour{double(colour.red), double(colour.green), double(colour.blue)});
        } else {
            rotationSweep(currentObject(editor, counters), Axis::Z, sweep);
        }
        takeBack(scene, counters);
    });
    countPlanes(editor);
    clearMarks(scene);
    repairLines(editor);
}

void copyAndTurnLines(Editor& editor, const Frame& frame)
{
    Scene& scene = editor.scene();
    markFramedLines(scene, framedPointsOf(editor, frame));
    const std::optional<TurningCentre> centre = askTurningCentre(
        editor, frame, {"COPY/TURN: Drehzentrum (links klicken)?", "COPY/TURN: Turning center (click left)?"});
    if (!centre)
        return;
    const std::optional<int> dialled = pickAngle(editor, centre->frame, editor.text(copyTurnAnglePrompt));
    if (!dialled)
        return;
    const int angle = *dialled;
    // A copies answer of 0 or less, or none, leaves the scene as it was; the turned copies
    // are the answer and one more, the last on the framed lines after a full turn.
    const std::int64_t answer = askCount(editor, "COPY/TURN", {"Wieviele Kopien anfertigen?", "How many copies?"}, "3");
    if (answer <= 0)
        return;
    const std::int64_t copies = answer + 1;
    editor.state.highlightedLine = 0;
    if (!growTo(editor, copyAndTurnSizes(scene, countMarked(scene), copies)))
        return;
    storeOrRestore(editor, [&] {
        const CentreShift shift(scene, centre->model);
        ObjectCounters counters = extractMarked(scene);
        copyAndTurn(currentObject(editor, counters), angle, copies);
        takeBack(scene, counters);
    });
    countPlanes(editor);
    clearMarks(scene);
    repairLines(editor);
}

void copyLines(Editor& editor, const Frame& frame)
{
    Scene& scene = editor.scene();
    const std::optional<PixelOffset> offset = moveFrame(
        editor, frame, editor.text({"Eingerahmte Linien kopieren: Wohin?", "Copy framed lines: Destination?"}));
    if (!offset)
        return;
    const SheetXY d = modelOffset(editor, frame, *offset);
    markFramedLines(scene, framedPointsOf(editor, frame));
    const std::optional<double> depth = pickDepthOffset(
        editor, editor.text({"Linien kopieren: Wohin (Tiefe z)?", "Copy lines: Destination (Depth z)?"}));
    if (!depth)
        return;
    const double dz = *depth;
    editor.state.highlightedLine = 0;
    if (growTo(editor, copySizes(scene, countMarked(scene)))) {
        storeOrRestore(editor, [&] {
            const ObjectCounters counters = extractMarked(scene);
            copyObjectBy(scene, counters, d.x, d.y, dz);
        });
    }
    clearMarks(scene);
    repairLines(editor);
}

} // namespace kuvix::editor
