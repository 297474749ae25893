// The framed sweeps and copies through the editor's loop, with the capacity of the grown
// tables, the count of steps, the refusal of a count beyond the tables and the cancelled
// centre; and with unlimited undo the scene as it was after Undo.
#include "core/messages/read_failure.h"
#include "editor/framed_sweeps.h"
#include "win/keys.h"
#include "tests/editor/framed_fixture.h"
#include "tests/support/test_input.h"

#include <new>

#include <functional>
#include <numbers>

namespace kuvix::editor::testing {
namespace {

// The line repeats point 1 at its end, so this square has four points and one entry of five
// numbers.
const std::string square = objectFile({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}}, {{1, 2, 3, 4, 1}});
// The same square given as a plane, in the third argument and without repeating the first point.
const std::string squarePlane = objectFile({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}}, {}, {{1, 2, 3, 4}});
// A line of two points and a point far off that keeps the sheet's scale.
const std::string shortLine = objectFile({{0, 0, 0}, {100, 0, 0}, {300, 300, 0}}, {{1, 2}});
// The framed line 1-2; 2-3 shares point 2 and reaches outside; 3-4 lies outside.
const std::string shared =
    objectFile({{0, 0, 0}, {100, 0, 0}, {300, 300, 0}, {300, 200, 0}}, {{1, 2}, {2, 3}, {3, 4}});

// The turning centre clicked on point 1, the dial released at `degrees`, the count typed.
void centreDialAndCount(FramedTest& t, int degrees, std::string count)
{
    // The click goes to a whole pixel, so the turning centre can lie a fraction of a pixel beside
    // point 1.
    t.then([&t] { t.clickAt({int(std::lround(t.pixelOfPoint(1).x)), int(std::lround(t.pixelOfPoint(1).y))}); });
    // The count is laid ready before the dial is released, because the box that asks for it comes
    // up after the release.
    t.then([&t, degrees, count] {
        t.ui.answerInputBox(count);
        t.dialTo(degrees);
    });
}

// The model position of the clicked centre: the pixel of point 1 as clicked.
SheetPoint centreOf(FramedTest& t, const SceneShape& shape)
{
    // Takes point 1 to its pixel, rounds it and goes back to the model, as the click did. Turning
    // about the point itself would miss the copies by the rounding.
    const SheetPoint pixel = t.pixelOf(shape.points[0].x, shape.points[0].y);
    return t.modelOf(std::lround(pixel.x), std::lround(pixel.y));
}

// Counts the points at a place instead of just finding one, so that a copy lying exactly on its
// original can be told from the original alone.
int pointsNear(const SceneShape& shape, double x, double y)
{
    int found = 0;
    for (const Xyz& p : shape.points)
        if (std::fabs(p.x - x) < 1e-6 && std::fabs(p.y - y) < 1e-6)
            ++found;
    return found;
}

// Every framed point turned counterclockwise by each angle about the centre is a point.
void expectTurnedCopies(FramedTest& t, std::initializer_list<double> angles, std::initializer_list<int> framed)
{
    // Uses the scene from before the operation, since the operation may have renumbered the
    // points. About (0, 0) a turn of 90 degrees takes (100, 0) to (0, 100).
    const SheetPoint c = centreOf(t, t.before);
    for (const double degrees : angles) {
        const double a = degrees * std::numbers::pi / 180;
        for (const int i : framed) {
            const Xyz& p = t.before.points[std::size_t(i - 1)];
            const double x = c.x + std::cos(a) * (p.x - c.x) - std::sin(a) * (p.y - c.y);
            const double y = c.y + std::sin(a) * (p.x - c.x) + std::cos(a) * (p.y - c.y);
            // At least one point is asked for, not exactly one, because copies may coincide: the
            // turning centre stays where it is at every angle.
            EXPECT_GE(pointsNear(t.after, x, y), 1) << "point " << i << " at " << degrees;
        }
    }
}

// Gives the number of points of each entry in the order of the entries. An empty line counts as 0
// and is not left out.
std::vector<std::size_t> lineLengths(const SceneShape& shape)
{
    std::vector<std::size_t> lengths;
    for (const std::vector<std::int32_t>& line : shape.lines)
        lengths.push_back(line.size());
    return lengths;
}

// Takes a point number as the lines hold it, counting from 1.
Xyz at(const SceneShape& shape, std::int32_t point) { return shape.points[std::size_t(point - 1)]; }

// The sweeps and copies add points and entries to the scene, so the checks look at counts, at the
// order of the entries and at the places of the new points.
const FramedCase sweepCases[] = {
    {"CopyOfASquareAddsFourPointsAndOneEntryOfThem", FramedItem::CopyLines, square, {1, 2, 3, 4},
     [](FramedTest& t) {
         t.then([&t] { t.releaseBy(40, 0); });
         t.then([&t] { t.releaseBy(0, 0); });
     },
     [](FramedTest& t) {
         ASSERT_EQ(t.after.points.size(), 8u);
         ASSERT_EQ(t.after.lines.size(), 2u);
         // Numbers above 4 mean that the copy uses new points throughout and shares none with the
         // original.
         for (const std::int32_t n : t.after.lines[1])
             EXPECT_GT(n, 4);
         const double dx = t.modelOf(40, 0).x - t.modelOf(0, 0).x;
         // The copies follow the originals in the same order, so point i + 4 is the copy of point
         // i, moved by the 40 pixels in model units.
         for (std::size_t i = 0; i < 4; ++i)
             EXPECT_NEAR(t.after.points[i + 4].x, t.after.points[i].x + dx, 1e-9);
     }},
    {"CopyOfAPlaneIsAPlaneInItsColour", FramedItem::CopyLines, squarePlane, {1, 2, 3, 4},
     [](FramedTest& t) {
         t.then([&t] { t.releaseBy(40, 0); });
         t.then([&t] { t.releaseBy(0, 0); });
     },
     [](FramedTest& t) {
         // The copied entry must carry over both the plane flag and the colour, 10/20/30, that the
         // loaded plane has.
         EXPECT_EQ(t.after.planes, (std::vector<bool>{true, true}));
         EXPECT_EQ(t.after.colours, (std::vector<gdi::Colour>{{10, 20, 30}, {10, 20, 30}}));
     }},
    {"DragOfASquareInDepthAddsACopyAndFourJoins", FramedItem::DragLines, square, {1, 2, 3, 4},
     [](FramedTest& t) {
         // The first release leaves the outline in place, the second goes 30 pixels up for the
         // depth, and the plane template is asked for last.
         t.then([&t] { t.releaseBy(0, 0); });
         t.then([&t] { t.releaseBy(0, -30); });
         t.then([&t] { t.answerPlane(false); });
     },
     [](FramedTest& t) {
         ASSERT_EQ(t.after.points.size(), 8u);
         // The framed ring and its copy have five numbers each. Behind them comes one join of two
         // points for each of the four corners.
         EXPECT_EQ(lineLengths(t.after), (std::vector<std::size_t>{5, 5, 2, 2, 2, 2}));
         // The depth is the vertical travel in model units, so 30 pixels upwards are a positive z.
         const double dz = t.modelOf(0, -30).y - t.modelOf(0, 0).y;
         EXPECT_GT(dz, 0);
         for (std::size_t i = 4; i < 8; ++i)
             EXPECT_NEAR(t.after.points[i].z, dz, 1e-9);
         EXPECT_FALSE(t.templateAfter.isPlane);
     }},
    {"DragWithThePlaneTemplateMakesPlanesAndResetsIt", FramedItem::DragLines, square, {1, 2, 3, 4},
     [](FramedTest& t) {
         t.then([&t] { t.releaseBy(0, 0); });
         t.then([&t] { t.releaseBy(0, -30); });
         t.then([&t] { t.answerPlane(true); });
     },
     [](FramedTest& t) {
         // A square has four sides and gives four planes. The template is back to no plane
         // afterwards, whereas RotateLines keeps it.
         EXPECT_EQ(std::count(t.after.planes.begin(), t.after.planes.end(), true), 4);
         EXPECT_FALSE(t.templateAfter.isPlane);
     }},
    {"RotateWithNoStepsChangesNothing", FramedItem::RotateLines, shortLine, {1, 2},
     [](FramedTest& t) { centreDialAndCount(t, 90, "0"); },
     [](FramedTest& t) { expectSameShape(t.after, t.before); }},
    {"RotateOfALineBy90In3StepsAboutItsFirstPoint", FramedItem::RotateLines, shortLine, {1, 2},
     [](FramedTest& t) {
         // The plane template is asked for after the count. With a count of 0 the operation ends
         // without asking.
         centreDialAndCount(t, 90, "3");
         t.then([&t] { t.answerPlane(false); });
     },
     [](FramedTest& t) {
         // Three steps add two points each to the three that were there. The entries are the
         // framed line, its three copies and, for each framed point, a line through its four
         // positions.
         EXPECT_EQ(t.after.points.size(), 9u);
         EXPECT_EQ(lineLengths(t.after), (std::vector<std::size_t>{2, 2, 2, 2, 4, 4}));
         // 90 degrees in three steps are 30 each, and the last copy lies at the full angle.
         expectTurnedCopies(t, {30, 60, 90}, {1, 2});
         // Back from the centring shift: the point outside is where it was.
         EXPECT_EQ(pointsNear(t.after, 300, 300), 1);
     }},
    {"RotateWithThePlaneTemplateShowsThePlanesAndKeepsIt", FramedItem::RotateLines, shortLine, {1, 2},
     [](FramedTest& t) {
         centreDialAndCount(t, 90, "3");
         t.then([&t] { t.answerPlane(true); });
     },
     [](FramedTest& t) {
         // One framed line swept through three steps gives one plane between each position and the
         // next. Showing planes is switched on both in the view and in the settings, as otherwise
         // the new planes could stay invisible.
         EXPECT_EQ(std::count(t.after.planes.begin(), t.after.planes.end(), true), 3);
         EXPECT_TRUE(t.showPlanesAfter);
         EXPECT_TRUE(t.program->settings.has(option::planes));
         EXPECT_TRUE(t.templateAfter.isPlane);
     }},
    {"CopyAndTurn360With3CopiesEndsOnTheFramedLines", FramedItem::CopyAndTurnLines, shortLine, {1, 2},
     [](FramedTest& t) { centreDialAndCount(t, 360, "3"); },
     [](FramedTest& t) {
         // A count of 3 means three copies between the start and the end, plus one at the end
         // itself: 360 / 4 = 90 degrees apart. Four copies of two points make 3 + 8 = 11 points.
         EXPECT_EQ(t.after.points.size(), 11u);
         EXPECT_EQ(lineLengths(t.after), (std::vector<std::size_t>{2, 2, 2, 2, 2}));
         expectTurnedCopies(t, {90, 180, 270}, {1, 2});
         // The copy at 360 degrees lies on the framed line, so the place of point 2 holds two
         // points.
         EXPECT_EQ(pointsNear(t.after, 100, 0), 2);
     }},
    {"AfterACopyTheFramedLinesAreLastAndSharedPointsKeepTheirLines", FramedItem::CopyLines, shared, {1, 2},
     [](FramedTest& t) {
         t.then([&t] { t.releaseBy(0, 40); });
         t.then([&t] { t.releaseBy(0, 0); });
     },
     [](FramedTest& t) {
         ASSERT_EQ(t.after.lines.size(), 4u);
         // Folds each end's place into one number, x + 1000 * y, so that lines are compared by
         // where they are and not by point numbers. The point (300, 200) becomes 200300.
         auto ends = [&](std::size_t k) {
             const std::vector<std::int32_t>& line = t.after.lines[k];
             return std::pair{at(t.after, line.front()).x + 1000 * at(t.after, line.front()).y,
                              at(t.after, line.back()).x + 1000 * at(t.after, line.back()).y};
         };
         // 2-3 and 3-4 first (in the order the exchanges leave), on the same places; then
         // the framed 1-2; then its copy.
         const std::pair u{100.0, 300 + 300000.0}, v{300 + 300000.0, 300 + 200000.0};
         EXPECT_TRUE((ends(0) == u && ends(1) == v) || (ends(0) == v && ends(1) == u));
         const std::pair framed = ends(2);
         // The framed line may run either way, since just its place behind the other lines is
         // fixed.
         EXPECT_TRUE(framed == (std::pair{0.0, 100.0}) || framed == (std::pair{100.0, 0.0}));
         for (const std::int32_t n : t.after.lines[3])
             EXPECT_GT(n, 4);
     }},
};

// As with the in-place operations, each case runs once for its result and once for its undo.
class SweepTest : public FramedTest, public ::testing::WithParamInterface<FramedCase> {};

TEST_P(SweepTest, AddsWhatTheOperationSays)
{
    const FramedCase& c = GetParam();
    runCase(c);
    c.check(*this);
}

TEST_P(SweepTest, UndoPutsTheSceneBack)
{
    const FramedCase& c = GetParam();
    runCaseThenUndo(c);
    // Undo has to take back the added points and entries and also the new order of the lines, in
    // which the framed ones had been moved to the end.
    expectSameShape(after, before);
}

INSTANTIATE_TEST_SUITE_P(Items, SweepTest, ::testing::ValuesIn(sweepCases),
                         [](const ::testing::TestParamInfo<FramedCase>& info) { return info.param.name; });

// A line closed with "Close and begin next" leaves an empty current line behind it, which
// no frame can leave out. The operations neither copy it nor report its removal: nothing
// was wrong, so no "Syntax optimized." comes, and the empty line is still the last entry,
// the one the next click goes on.
const std::string openSquare = objectFile({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}}, {{1, 2, 3, 4}});

const FramedCase currentLineCases[] = {
    {"Drag", FramedItem::DragLines, openSquare, {1, 2, 3, 4},
     [](FramedTest& t) {
         t.then([&t] { t.releaseBy(0, 0); });
         t.then([&t] { t.releaseBy(0, -30); });
         t.then([&t] { t.answerPlane(false); });
     },
     [](FramedTest& t) { EXPECT_EQ(lineLengths(t.after), (std::vector<std::size_t>{5, 5, 2, 2, 2, 2, 0})); }},
    {"Copy", FramedItem::CopyLines, openSquare, {1, 2, 3, 4},
     [](FramedTest& t) {
         t.then([&t] { t.releaseBy(40, 0); });
         t.then([&t] { t.releaseBy(0, 0); });
     },
     [](FramedTest& t) { EXPECT_EQ(lineLengths(t.after), (std::vector<std::size_t>{5, 5, 0})); }},
    {"MoveLines", FramedItem::MoveLines, openSquare, {1, 2, 3, 4},
     [](FramedTest& t) {
         t.then([&t] { t.releaseBy(40, 0); });
         t.then([&t] { t.releaseBy(0, 0); });
     },
     [](FramedTest& t) { EXPECT_EQ(lineLengths(t.after), (std::vector<std::size_t>{5, 0})); }},
};

class CurrentLineTest : public FramedTest, public ::testing::WithParamInterface<FramedCase> {};

TEST_P(CurrentLineTest, StaysEmptyAndLastAndNothingIsReported)
{
    const FramedCase& c = GetParam();
    load(c.file);
    // The line is closed in a step of its own, so the empty line behind it exists before the frame
    // is dragged.
    then([&] { win::chooseMenuItem(frame(), command::closeLine); });
    then([&] {
        frameAround(c.framed);
        choose(c.item);
    });
    c.answer(*this);
    thenKeepResult();
    Lines afterClick;
    // The click comes after the result has been kept, so after still shows the current line empty.
    thenClick({5, 5});
    then([&] { afterClick = linesOf(scene()); });
    run();
    EXPECT_EQ(messages(), std::vector<std::string>{});
    c.check(*this);
    // The same number of entries as before the click: the point went into the empty line and did
    // not begin another one.
    ASSERT_EQ(afterClick.size(), after.lines.size());
    EXPECT_EQ(afterClick.back().size(), 1u) << "the click began the current line";
}

INSTANTIATE_TEST_SUITE_P(Items, CurrentLineTest, ::testing::ValuesIn(currentLineCases),
                         [](const ::testing::TestParamInfo<FramedCase>& info) { return info.param.name; });

// Exactly the steps asked for, and connecting lines of one point more, however the angle
// divides: a count derived again from the step loses the last copy or a point of the joins.
struct StepsCase {
    // The whole angle of the sweep; the step between two copies is this divided by the steps.
    int degrees;
    int steps;
};

class SweepStepsTest : public FramedTest, public ::testing::WithParamInterface<StepsCase> {};

TEST_P(SweepStepsTest, RotateMakesOneCopyPerStep)
{
    const StepsCase c = GetParam();
    load(shortLine);
    then([&] {
        frameAround({1, 2});
        choose(FramedItem::RotateLines);
    });
    centreDialAndCount(*this, c.degrees, std::to_string(c.steps));
    then([&] { answerPlane(false); });
    thenKeepResult();
    run();
    // For 21 degrees in 19 steps there are 20 lines of two points, the framed one and 19 copies,
    // and then two connecting lines of 20 points each.
    std::vector<std::size_t> expected(std::size_t(c.steps) + 1, 2);
    expected.push_back(std::size_t(c.steps) + 1);
    expected.push_back(std::size_t(c.steps) + 1);
    // Two points for each of the steps + 1 positions, and the one far off that is not framed: 2 *
    // 20 + 1 = 41 for 19 steps.
    EXPECT_EQ(after.points.size(), 2u * std::size_t(c.steps + 1) + 1);
    EXPECT_EQ(lineLengths(after), expected);
    // The last copy must lie at the full angle; it is the one that a count rounded down would
    // lose.
    expectTurnedCopies(*this, {double(c.degrees)}, {1, 2});
}

// 21 / 19 and 9 / 7 have no exact value as a double, while 90 / 72 = 1.25 and 360 / 40 = 9 have
// one. Both kinds must give the same counts.
INSTANTIATE_TEST_SUITE_P(Counts, SweepStepsTest,
                         ::testing::Values(StepsCase{21, 19}, StepsCase{9, 7}, StepsCase{90, 72}, StepsCase{360, 40}),
                         [](const ::testing::TestParamInfo<StepsCase>& info) {
                             return std::to_string(info.param.degrees) + "In" + std::to_string(info.param.steps);
                         });

TEST_F(FramedTest, ABillionStepsAreRefusedAndTheSceneStaysAsItWas)
{
    load(shortLine);
    then([&] {
        frameAround({1, 2});
        choose(FramedItem::RotateLines);
    });
    centreDialAndCount(*this, 90, "1000000000");
    then([&] {
        // The message is answered in advance, because the refusal follows once the plane template
        // has been confirmed.
        ui.answerMessageBox(Answer::Ok);
        answerPlane(false);
    });
    thenKeepResult();
    run();
    EXPECT_EQ(messages(), (std::vector<std::string>{"Error: Too many points/lines defined. Save/exit and start again."}));
    // The count has to be held against the tables before anything is added or reordered.
    expectSameShape(after, before);
}

TEST_F(FramedTest, ACopyAndTurnOfABillionCopiesIsRefusedInGerman)
{
    program->settings.optionFlags |= option::german;
    load(shortLine);
    then([&] {
        frameAround({1, 2});
        choose(FramedItem::CopyAndTurnLines);
    });
    then([&] { clickAt({int(std::lround(pixelOfPoint(1).x)), int(std::lround(pixelOfPoint(1).y))}); });
    then([&] {
        // The count is read with its exponent. Taken as 1 it would fit the tables, and no message
        // would come. This operation asks for no plane template, so the message's answer has to be
        // ready before the dial is released.
        ui.answerInputBox("1e9");
        ui.answerMessageBox(Answer::Ok);
        dialTo(90);
    });
    thenKeepResult();
    run();
    EXPECT_EQ(messages(), (std::vector<std::string>{
                              "Fehler: Zuviele Punkte/Linien definiert. Speichern/beenden und starten Sie erneut."}));
    expectSameShape(after, before);
}

TEST_F(FramedTest, ARightButtonAtTheCentreWaitCancels)
{
    load(shortLine);
    then([&] {
        frameAround({1, 2});
        choose(FramedItem::RotateLines);
    });
    // This wait is given up when the right button is released; the other right-button cases press
    // it.
    then([&] { win::sendMouse(sheet(), win::MessageKind::RightButtonUp, {50, 50}); });
    thenKeepResult();
    run();
    expectSameShape(after, before);
}

// Escape gives up any wait of a framed operation, and so does the right button where it
// means nothing else: the scene is as the operation found it, no point is left marked, and
// the editor's own loop takes the next click (it enters a point).
void escape(FramedTest& t)
{
    t.then([&t] { win::sendKey(t.sheet(), win::key::escape); });
}
void rightButton(FramedTest& t)
{
    // The button goes down at the pointer's present place, so the cancelling message does not move
    // the outline or the dial as well.
    t.then([&t] { win::sendMouse(t.sheet(), win::MessageKind::RightButtonDown, t.pointer()); });
}
void outlineMoved(FramedTest& t)
{
    // Answers the first wait with a real move, so that a cancel at the depth has something to give
    // up.
    t.then([&t] { t.releaseBy(30, -20); });
}
void centreClicked(FramedTest& t)
{
    // Answers the wait for the turning centre, so that the cancel that follows meets the dial.
    t.then([&t] { t.clickAt({int(std::lround(t.pixelOfPoint(1).x)), int(std::lround(t.pixelOfPoint(1).y))}); });
}

// The last field is empty because CancelTest compares the scenes itself and calls no check of the
// case. The object file has a shared point, so a change in the order of the lines would show as
// well.
const FramedCase cancelCases[] = {
    {"MoveLinesEscapeAtTheOutline", FramedItem::MoveLines, shared, {1, 2}, escape, {}},
    {"MoveLinesRightButtonAtTheDepth", FramedItem::MoveLines, shared, {1, 2},
     [](FramedTest& t) {
         outlineMoved(t);
         rightButton(t);
     },
     {}},
    {"MovePointsEscapeAtTheDepth", FramedItem::MovePoints, shared, {1, 2},
     [](FramedTest& t) {
         outlineMoved(t);
         escape(t);
     },
     {}},
    {"DragEscapeAtTheDepth", FramedItem::DragLines, shared, {1, 2},
     [](FramedTest& t) {
         outlineMoved(t);
         escape(t);
     },
     {}},
    {"CopyRightButtonAtTheOutline", FramedItem::CopyLines, shared, {1, 2}, rightButton, {}},
    {"TurnEscapeAtTheDial", FramedItem::TurnLines, shared, {1, 2}, escape, {}},
    {"RotateEscapeAtTheCentre", FramedItem::RotateLines, shared, {1, 2}, escape, {}},
    {"RotateEscapeAtTheDial", FramedItem::RotateLines, shared, {1, 2},
     [](FramedTest& t) {
         centreClicked(t);
         escape(t);
     },
     {}},
    {"CopyAndTurnRightButtonAtTheDial", FramedItem::CopyAndTurnLines, shared, {1, 2},
     [](FramedTest& t) {
         centreClicked(t);
         rightButton(t);
     },
     {}},
    {"ScaleEscapeWhileTheSecondFrameIsDragged", FramedItem::ScaleLines, shared, {1, 2},
     [](FramedTest& t) {
         t.then([&t] {
             // The left button goes down and the mouse moves, but there is no release: Escape
             // arrives while the second frame is still being drawn.
             win::sendMouse(t.sheet(), win::MessageKind::LeftButtonDown, {10, 10});
             win::sendMouse(t.sheet(), win::MessageKind::MouseMove, {200, 200});
         });
         escape(t);
     },
     {}},
};

class CancelTest : public FramedTest, public ::testing::WithParamInterface<FramedCase> {};

TEST_P(CancelTest, LeavesTheSceneAsItWas)
{
    const FramedCase& c = GetParam();
    load(c.file);
    // Starts true and is cleared by the first mark found, which covers all points and not just the
    // framed ones.
    bool unmarked = true;
    std::int32_t pointsBeforeClick = 0, pointsAfterClick = 0;
    then([&] {
        frameAround(c.framed);
        choose(c.item);
    });
    c.answer(*this);
    thenKeepResult();
    then([&] {
        for (const std::uint8_t mark : scene().pointMarks)
            unmarked = unmarked && mark == 0;
        // The count is taken just before the click, and the second one a step later, when the
        // editor's loop has handled it.
        pointsBeforeClick = scene().pointCount;
        click({5, 200});
    });
    then([&] { pointsAfterClick = scene().pointCount; });
    run();
    expectSameShape(after, before);
    EXPECT_TRUE(unmarked);
    EXPECT_EQ(pointsAfterClick, pointsBeforeClick + 1) << "the editor's loop has the next click";
    // Giving up is a choice and not an error, so no message may come.
    EXPECT_EQ(messages(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Waits, CancelTest, ::testing::ValuesIn(cancelCases),
                         [](const ::testing::TestParamInfo<FramedCase>& info) { return info.param.name; });

TEST_F(FramedTest, UntiePointsStopsBeforeACutPastTheLineCapacity)
{
    load(objectFile({{0, 0, 0}, {100, 0, 0}, {200, 0, 0}}, {{1, 2, 3}}));
    then([&] {
        // The capacity is lowered to the number of lines in use after loading. The cut of 1-2-3 at
        // point 2 then finds no room for the entries of its pieces.
        scene().lineCapacity = scene().lineCount;
        frameAround({2});
        choose(FramedItem::UntiePoints);
        ui.answerMessageBox(Answer::Ok);
    });
    thenKeepResult();
    run();
    EXPECT_EQ(messages(), (std::vector<std::string>{"Error: Too many lines defined. Save/exit and start again."}));
    // The line is still whole, although its pieces at either side of point 2 would have been
    // single points and would not have lasted.
    expectSameShape(after, before);
}

// Scale lines onto a second frame from a frame that has no width, or with a second frame
// never pressed, leaves the points where they were.
TEST_F(FramedTest, ScaleWithoutAWidthOrASecondFrameLeavesThePoints)
{
    load(objectFile({{0, 0, 0}, {0, 100, 0}, {300, 300, 0}}, {{1, 2}, {2, 3}}));
    bool framedOnTheEdge = false;
    then([&] {
        // The two points put on a pixel column, so that a frame of no width holds them.
        const double x = modelOf(std::lround(pixelOfPoint(1).x), 0).x;
        // Points on the frame's edge count as framed, so a frame that is a single column of pixels
        // can hold both.
        scene().points[1].x = scene().points[2].x = x;
        frameAround({1, 2}, 0);
        // Kept for a check of its own: were the points beside the column, nothing would be framed
        // and the rest would pass without testing the missing width.
        framedOnTheEdge = pixelOfPoint(1).x == press.x && press.x == release.x;
        // The frame is made 4 pixels longer at both ends, so that the width alone is zero and not
        // the height.
        release.y += 4;
        press.y -= 4;
        choose(FramedItem::ScaleLines);
    });
    then([&] {
        // A proper second frame does not help here: with a first width of 0 there is no ratio of
        // the widths to scale x by.
        win::sendMouse(sheet(), win::MessageKind::LeftButtonDown, {10, 10});
        releaseAt({200, 200});
    });
    then([&] {
        // The second round uses a margin of 4 pixels, so this frame has a width and the missing
        // second frame is the one thing left to stop the scaling.
        frameAround({1, 2}, 4);
        choose(FramedItem::ScaleLines);
    });
    then([&] { win::sendMouse(sheet(), win::MessageKind::RightButtonDown, {200, 200}); });
    thenKeepResult();
    run();
    EXPECT_TRUE(framedOnTheEdge);
    expectSameShape(after, before);
}

// A store that fails halfway, or memory that runs out, puts the scene back as it was
// when the store began, and the user is told.
struct FailureCase {
    const char* name;
    // Chooses between the two failures: memory running out, or a read failure that brings its own
    // text.
    bool outOfMemory;
    const char* message;
};

class StoreFailureTest : public FramedTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(StoreFailureTest, PutsTheSceneBack)
{
    const FailureCase c = GetParam();
    load(shared);
    SceneShape afterFailure;
    then([&] {
        before = shapeOf(scene());
        ui.answerMessageBox(Answer::Ok);
        // The store is called directly inside a step of the loop, without a frame or a menu, so
        // that it can be made to fail at a chosen point.
        Editor editor{*program, state};
        storeOrRestore(editor, [&] {
            // Two kinds of change come before the failure, a moved point and a removed line, so
            // putting back just one of the tables would not be enough.
            scene().points[1].x = 5000;
            deleteLine(scene(), 1);
            if (c.outOfMemory)
                throw std::bad_alloc();
            // The exception carries its text in German and English. The user sees the one for the
            // language set, with "Error: " in front.
            throw ReadFailure("Tabelle voll", "Table full");
        });
        // This line is reached because storeOrRestore catches both exceptions and returns
        // normally; the scene must be whole again by then.
        afterFailure = shapeOf(scene());
    });
    run();
    expectSameShape(afterFailure, before);
    EXPECT_EQ(messages(), (std::vector<std::string>{c.message}));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, StoreFailureTest,
    ::testing::Values(FailureCase{"AStoreOutsideTheTables", false, "Error: Table full"},
                      FailureCase{"MemoryRunningOut", true, "Error: Too little memory. The lines stay as they were."}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

} // namespace
} // namespace kuvix::editor::testing
