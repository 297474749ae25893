/*
 * Carries out the sheet's line commands, from beginning or closing a line to tying, untying,
 * finding, deleting and dragging lines. Tools that need two points share one loop, which collects
 * a start and an end and hands the pair to a callback; dragging has its own press, move and
 * release loop. Point and line numbers start at 1, so 0 means that nothing is picked yet. Edits
 * that can run out of room return an EditResult, which is turned into a message in one place.
 * Every interactive tool finishes with endAction once its loop has returned.
 */
#include "editor/line_tools.h"

#include "core/model/syntax_analysis.h"
#include "editor/scene_edits.h"
#include "editor/sheet_drawing.h"
#include "win/window.h"

#include <algorithm>
#include <functional>
#include <set>
#include <utility>

namespace kuvix::editor {

namespace {

// Done stays silent, so callers can pass every result through here without testing it first. The
// switch has no default, which lets a compiler warn when a new EditResult value is not handled.
void reportRefusal(Editor& editor, EditResult result)
{
    switch (result) {
    case EditResult::Done: return;
    case EditResult::TooManyPoints: tooManyPoints(editor); return;
    case EditResult::TooManyLines: tooManyLines(editor); return;
    case EditResult::TooManyPointsOrLines: tooManyPointsOrLines(editor); return;
    }
}

// Called only after a successful edit: a refused one must neither mark the scene as changed nor
// cost a redraw.
void afterLineChange(Editor& editor)
{
    editor.state.sceneChanged = true;
    redrawSheet(editor);
    showCounts(editor);
}

} // namespace

void beginNextLineCommand(Editor& editor)
{
    const EditResult result = beginNextLine(editor.scene());
    reportRefusal(editor, result);
    if (result == EditResult::Done)
        afterLineChange(editor);
}

void closeLineCommand(Editor& editor)
{
    const EditResult result = closeAndBeginNext(editor.scene());
    reportRefusal(editor, result);
    if (result == EditResult::Done)
        afterLineChange(editor);
}

namespace {

// Tools that take two picked points: every point under a release is marked and taken in
// turn, the first as the start (the second prompt follows), the next one completing the
// pair. After a pair the tool either goes on with the first prompt or ends.
enum class PairTool { TieEndsOnRightPress, Other };
using PairAction = std::function<ToolReply(std::int32_t, std::int32_t)>;

// The state between clicks is the single number in start, which lives here while the loop calls
// the handler by reference. One release can complete a pair by itself: with points 4 and 7 under
// the mouse and no start yet, 4 becomes the start and 7 the end. The callback's reply decides
// whether the tool goes back to the first prompt or ends.
void runPairTool(Editor& editor, Bilingual firstPrompt, Bilingual secondPrompt,
                 const PairAction& pair, PairTool kind = PairTool::Other)
{
    std::int32_t start = 0;
    runToolLoop(
        editor, editor.text(firstPrompt), win::CursorShape::UpArrow,
        [&](const win::Message& event) {
            // For tying, the loop is told to leave ending to the handler, so the right press and
            // the system key must be answered here; without this the handler would never end the
            // tool.
            if (kind == PairTool::TieEndsOnRightPress &&
                (event.kind == win::MessageKind::RightButtonDown || event.kind == win::MessageKind::SystemKeyDown))
                return ToolReply::End;
            if (event.kind != win::MessageKind::LeftButtonUp)
                return ToolReply::Continue;
            for (std::int32_t p : pointsUnder(editor, event.position)) {
                markPicked(editor, p);
                if (start == 0) {
                    start = p;
                    showPrompt(editor, editor.text(secondPrompt));
                    continue;
                }
                // The start is cleared before the callback runs, so that a further point under the
                // same release begins a new pair and is not joined to the old start.
                const std::int32_t first = start;
                start = 0;
                editor.state.sceneChanged = true;
                if (pair(first, p) == ToolReply::End) {
                    redrawSheet(editor);
                    return ToolReply::End;
                }
                showPrompt(editor, editor.text(firstPrompt));
                redrawSheet(editor);
            }
            return ToolReply::Continue;
        },
        kind == PairTool::TieEndsOnRightPress ? ToolEnds::OnTheirOwn : ToolEnds::OnRightButtonOrSystemKey);
    endAction(editor);
}

} // namespace

// Ties pair after pair until the right button or a system key is pressed. The lines are optimised
// after each pair, and the cursor shows another shape meanwhile.
void tieTool(Editor& editor)
{
    runPairTool(
        editor, {"Linie erzeugen/verbinden: Startpunkt?", "Create/merge lines: Start?"},
        {"Linie erzeugen/verbinden: Endpunkt?", "Create/merge lines: End?"},
        [&](std::int32_t start, std::int32_t end) {
            // A refusal is only reported; the tool stays active and the user can try another pair.
            reportRefusal(editor, tiePoints(editor.scene(), start, end));
            win::setCursor(editor.desktop().app, win::CursorShape::SizeAll);
            optimiseLines(editor.scene(), editor.desktop().host, editor.language());
            win::setCursor(editor.desktop().app, win::CursorShape::UpArrow);
            return ToolReply::Continue;
        },
        PairTool::TieEndsOnRightPress);
}

void untieTool(Editor& editor)
{
    runPairTool(editor, {"Linie lösen: Startpunkt?", "Untie line: Starting point?"},
                {"Linie lösen: Endpunkt?", "Untie line: Ending point?"}, [&](std::int32_t a, std::int32_t b) {
                    reportRefusal(editor, untiePoints(editor.scene(), a, b));
                    return ToolReply::Continue;
                });
}

// Ends after one pair. When several lines contain both points, each is announced in turn and the
// last one stays highlighted; when there is none, the highlight is left as it was.
void findLineTool(Editor& editor)
{
    runPairTool(editor,
                {"Linie suchen: Linie mit 2 Punkten identifizieren. Punkt 1?",
                 "Find line: Identify line by clicking 2 of its points. point 1?"},
                {"Linie suchen: Identifikation Punkt 2?",
                 "Find line: Identify line by clicking 2 of its points. Point 2?"},
                [&](std::int32_t a, std::int32_t b) {
                    for (std::int32_t k : linesWith(editor.scene(), a, b)) {
                        const std::string number = std::to_string(k);
                        message(editor, {"Linie Nr." + number + " gefunden.", "Line no." + number + " detected."},
                                {"Linie suchen", "Find line"});
                        editor.state.highlightedLine = k;
                    }
                    return ToolReply::End;
                });
}

void deleteLineTool(Editor& editor)
{
    runPairTool(
        editor,
        {"Linie löschen: Linie mit 2 Punkten identifizieren. Punkt 1?",
         "Delete line: Identify line by selecting 2 points. Point 1?"},
        {"Linie löschen: Identifikation Punkt 2?", "Delete line: Identify line by selecting 2 points. Point 2?"},
        [&](std::int32_t a, std::int32_t b) {
            // From the last to the first, so that removing one keeps the others' numbers.
            const std::vector<std::int32_t> found = linesWith(editor.scene(), a, b);
            for (auto k = found.rbegin(); k != found.rend(); ++k) {
                const std::string number = std::to_string(*k);
                if (message(editor,
                            {"Linie Nr." + number + " gefunden. Löschen?", "Line no." + number + " detected. Delete?"},
                            {"Linie löschen", "Delete Line"}, Buttons::YesNo) != Answer::Yes)
                    continue;
                // Asked only once the deletion is confirmed. No here still removes the line and
                // merely keeps its points, whereas No to the question before keeps the line and
                // goes on to the next one found.
                const Answer points = message(
                    editor,
                    {"Zugehörige Punkte, sofern sie nicht zu anderen Linien gehören, ebenfalls löschen?",
                     "Delete also points of that line, as far as they don't belong to other lines?"},
                    {"Linie löschen", "Delete Line"}, Buttons::YesNo);
                removeLine(editor.scene(), *k, points == Answer::Yes ? LinePoints::DeleteUnshared : LinePoints::Keep);
            }
            return ToolReply::End;
        });
}

// The scene stays untouched during the drag: only an inverted outline follows the mouse, and the
// points are moved once, on release. A picked value of 0 means waiting for a press, any other
// value means a drag is under way.
void moveLineTool(Editor& editor)
{
    const Bilingual select{"Linie verschieben: Zugehörigen Punkt auswählen+wegziehen.",
                                   "Move line: Select and drag a line by clicking any of its points."};
    Scene& scene = editor.scene();
    std::int32_t picked = 0;
    win::Point from{};
    win::Point last{};
    gdi::RasterCanvas& canvas = win::windowCanvas(editor.state.windows.sheet);
    // The segments of the lines through the picked point, each once: lines that share an
    // edge (the faces of a box) would otherwise draw it twice, and in the inverting mode a
    // segment drawn twice is gone.
    std::set<std::pair<std::int32_t, std::int32_t>> segments;
    auto collectSegments = [&] {
        segments.clear();
        for (std::int32_t k = 1; k <= scene.lineCount; ++k) {
            const LineEntry& line = scene.lines[std::size_t(k)];
            bool through = false;
            for (std::int32_t j = 1; j <= line.count; ++j)
                through = through || scene.pointOf(k, j) == picked;
            if (!through)
                continue;
            // Neighbouring entries form the segments, so a line of 4 entries gives 3. A line with
            // a single entry gives none.
            for (std::int32_t j = 1; j < line.count; ++j) {
                // Numbers outside the point table are skipped because they have no position to
                // draw, and a pair of equal numbers because it has no length. Ordering each pair
                // makes 3-7 and 7-3 the same key, so the set keeps an edge once whichever way a
                // line runs along it.
                const std::int32_t p = scene.pointOf(k, j), q = scene.pointOf(k, j + 1);
                if (p >= 1 && p <= scene.pointCount && q >= 1 && q <= scene.pointCount && p != q)
                    segments.insert(std::minmax(p, q));
            }
        }
    };
    // Those segments displaced by the mouse offset, in inverting mode.
    auto ghost = [&](win::Point at) {
        const int width = sheetWidth(editor);
        const double dx = at.x - from.x;
        const double dy = at.y - from.y;
        // Inverting the same pixels twice restores them, so calling this again with the same
        // position erases the outline. Each erase therefore needs exactly the position of the draw
        // before it.
        canvas.setRasterMode(gdi::RasterMode::Invert);
        canvas.setPen(gdi::PenStyle::Solid, 1);
        for (const auto& [p, q] : segments) {
            const SheetPoint a = pointPixel(scene, editor.state.view, p, width);
            const SheetPoint b = pointPixel(scene, editor.state.view, q, width);
            drawClippedSegment(canvas, {a.x + dx, a.y + dy}, {b.x + dx, b.y + dy});
        }
        // The sheet's canvas is shared with the other drawing code, which must not be left in
        // inverting mode.
        canvas.setRasterMode(gdi::RasterMode::Copy);
    };
    runToolLoop(editor, editor.text(select), win::CursorShape::UpArrow, [&](const win::Message& event) {
        // The redraw has wiped the outline. It is put back at the last position, or the erase on
        // the next move would draw a stray copy instead.
        if (event.kind == win::MessageKind::Paint && picked != 0) {
            ghost(last); // the sheet was drawn afresh
        } else if (event.kind == win::MessageKind::LeftButtonDown && picked == 0) {
            const std::vector<std::int32_t> under = pointsUnder(editor, event.position);
            if (under.empty())
                return ToolReply::Continue;
            picked = under.front();
            collectSegments();
            showPrompt(editor, editor.text({"Linie verschieben: Wohin?", "Move line: Destination?"}));
            win::setCursor(editor.desktop().app, win::CursorShape::SizeAll);
            const SheetPoint at = pointPixel(scene, editor.state.view, picked, sheetWidth(editor));
            // The offset is measured from the picked point's own pixel, not from where the button
            // went down, so the point lands under the mouse. With the point at (100.6, 50.2), from
            // is (100, 50), and a release at (130, 45) shifts by 30 and -5 pixels.
            from = {int(at.x), int(at.y)};
            last = from;
            // Drawn once where the lines are, so that the first move takes it away there.
            ghost(last);
        } else if (event.kind == win::MessageKind::MouseMove && picked != 0) {
            // Erase at the old place, draw at the new one, then remember it; any other order
            // leaves traces on the sheet.
            ghost(last);
            ghost(event.position);
            last = event.position;
        } else if (event.kind == win::MessageKind::LeftButtonUp && picked != 0) {
            // Both ends go through the same conversion, and only their difference in x and y is
            // applied; no depth is passed on.
            const SheetPoint start = modelAt(editor, from);
            const SheetPoint end = modelAt(editor, event.position);
            moveLinesThrough(scene, picked, end.x - start.x, end.y - start.y);
            // Reset before the drag is wrapped up, so that later paint and move messages draw no
            // outline and the next press can pick another line.
            picked = 0;
            endOfDrag(editor, editor.text(select));
        }
        return ToolReply::Continue;
    });
    endAction(editor);
}

} // namespace kuvix::editor
