// The framed selection's in-place operations through the editor's loop: a frame dragged on
// the sheet, the pop-up's choice, the helpers answered as a person would, and with
// unlimited undo the scene as it was after Undo.
#include "editor/text_label_dialog.h"
#include "win/keys.h"
#include "tests/editor/framed_fixture.h"

#include <functional>
#include <numbers>

namespace kuvix::editor::testing {
namespace {

// 1 (0, 0), 2 (100, 0) and 3 (50, 50) lie in the frame, 4 (300, 300) outside it; the
// polyline 1-2 is framed, 3-4 has one point outside, 2-4 joins a framed point to the outside.
const std::string inAndOut =
    objectFile({{0, 0, 0}, {100, 0, 0}, {50, 50, 0}, {300, 300, 0}}, {{1, 2}, {3, 4}, {2, 4}});
// Point numbers count from 1, as in the object file, while the vectors of points in before and
// after count from 0: point 3 is points[2].
const std::vector<std::int32_t> inside = {1, 2, 3};

// For operations that ask nothing more once the pop-up has been answered.
void noAnswer(FramedTest&) {}

// The depth pick released where it started: no change of depth.
void releaseOutlineBy(FramedTest& test, int dx, int dy)
{
    // The two releases are separate steps because they answer two waits in turn: first the outline
    // moved in the sheet's plane, then the depth.
    test.then([&test, dx, dy] { test.releaseBy(dx, dy); });
    test.then([&test] { test.releaseBy(0, 0); });
}

// Each case gives a name, the menu item, the object file, the points to frame, the answers to what
// the operation asks, and the check of the result.
const FramedCase inPlaceCases[] = {
    {"UntieLinesRemovesFramedEntriesOnly", FramedItem::UntieLines, inAndOut, inside, noAnswer,
     [](FramedTest& t) {
         // Untying takes the entry 1-2 away and leaves its points, so all four are still there.
         EXPECT_EQ(t.after.points.size(), 4u);
         EXPECT_EQ(t.after.lines, (Lines{{3, 4}, {2, 4}}));
     }},
    {"DeleteLinesKeepsAPointAnotherLineUses", FramedItem::DeleteLines, inAndOut, inside, noAnswer,
     [](FramedTest& t) {
         // 1 goes; 2 stays for 2-4; 3 and 4 move down one number.
         ASSERT_EQ(t.after.points.size(), 3u);
         // The old point 2 is now the first one, which its x of 100 shows. With the numbers moved
         // down, 3-4 reads 2-3 and 2-4 reads 1-3.
         EXPECT_EQ(t.after.points[0].x, 100);
         EXPECT_EQ(t.after.lines, (Lines{{2, 3}, {1, 3}}));
     }},
    {"MoveLinesStretchesALineThatIsNotFramed", FramedItem::MoveLines, inAndOut, inside,
     [](FramedTest& t) { releaseOutlineBy(t, 30, -20); },
     [](FramedTest& t) {
         // The travel in pixels is turned into model units as the difference of two positions, so
         // the sheet's origin drops out. Pixel y grows downwards and model y upwards, hence -20
         // pixels give a positive dy.
         const SheetPoint from = t.modelOf(0, 0), to = t.modelOf(30, -20);
         const double dx = to.x - from.x, dy = to.y - from.y;
         EXPECT_GT(dx, 0);
         EXPECT_GT(dy, 0);
         for (int i : {0, 1}) {
             EXPECT_NEAR(t.after.points[std::size_t(i)].x, t.before.points[std::size_t(i)].x + dx, 1e-9);
             EXPECT_NEAR(t.after.points[std::size_t(i)].y, t.before.points[std::size_t(i)].y + dy, 1e-9);
         }
         // 3 is framed, but its line 3-4 is not.
         EXPECT_EQ(t.after.points[2].x, 50);
         EXPECT_EQ(t.after.points[3].x, 300);
         EXPECT_EQ(t.after.lines, t.before.lines);
     }},
    {"MovePointsAlsoMovesPointsOfUnframedLines", FramedItem::MovePoints, inAndOut, inside,
     [](FramedTest& t) { releaseOutlineBy(t, 30, 0); },
     [](FramedTest& t) {
         const double dx = t.modelOf(30, 0).x - t.modelOf(0, 0).x;
         for (int i : {0, 1, 2})
             EXPECT_NEAR(t.after.points[std::size_t(i)].x, t.before.points[std::size_t(i)].x + dx, 1e-9);
         EXPECT_EQ(t.after.points[3].x, 300);
     }},
    {"TurnBy90TakesAPointRightOfTheCentreBelowIt", FramedItem::TurnLines,
     objectFile({{-100, 0, 0}, {100, 0, 0}, {0, 100, 0}, {0, -100, 0}}, {{1, 2}, {3, 4}}), {1, 2, 3, 4},
     [](FramedTest& t) { t.then([&t] { t.dialTo(90); }); },
     [](FramedTest& t) {
         // The lines turn about the middle of the dragged frame. Pixels are whole numbers, so this
         // middle can lie a little beside (0, 0), and the expected values are computed from it and
         // not from the origin.
         const SheetPoint centre = t.modelOf((t.press.x + t.release.x) / 2.0, (t.press.y + t.release.y) / 2.0);
         // Point 2 lies (nearly) right of the frame's centre: a quarter turn clockwise on
         // the sheet takes (X0 + r, Y0) to (X0, Y0 - r).
         const double r = 100 - centre.x;
         EXPECT_NEAR(t.after.points[1].x, centre.x + (0 - centre.y), 1e-9);
         EXPECT_NEAR(t.after.points[1].y, centre.y - r, 1e-9);
         // The same turn for point 3 at (0, 100): with the centre exactly at (0, 0) it would go to
         // (100, 0), and point 2 from (100, 0) to (0, -100).
         EXPECT_NEAR(t.after.points[2].x, centre.x + (100 - centre.y), 1e-9);
         EXPECT_NEAR(t.after.points[2].y, centre.y - (0 - centre.x), 1e-9);
     }},
    {"ScaleOntoAFrameTwiceAsLargeDoublesTheDistancesFromItsCorner", FramedItem::ScaleLines, inAndOut, inside,
     [](FramedTest& t) {
         // The second frame starts at the same corner as the first and is twice as wide and twice
         // as high, which makes both factors 2 and keeps that corner in place.
         t.then([&t] {
             win::sendMouse(t.sheet(), win::MessageKind::LeftButtonDown, t.press);
             t.releaseAt({t.press.x + 2 * (t.release.x - t.press.x), t.press.y + 2 * (t.release.y - t.press.y)});
         });
     },
     [](FramedTest& t) {
         const SheetPoint corner = t.modelOf(t.press.x, t.press.y);
         for (int i : {0, 1}) {
             EXPECT_NEAR(t.after.points[std::size_t(i)].x - corner.x, 2 * (t.before.points[std::size_t(i)].x - corner.x),
                         1e-9);
             EXPECT_NEAR(t.after.points[std::size_t(i)].y - corner.y, 2 * (t.before.points[std::size_t(i)].y - corner.y),
                         1e-9);
         }
         EXPECT_EQ(t.after.points[2].x, 50); // framed, but of no framed line
     }},
    {"RandomShiftOfXFrom0To100MovesEachXByAtMost2And5", FramedItem::ShiftPointsAtRandom,
     objectFile({{0, 0, 0}, {25, 10, 0}, {50, 0, 0}, {75, 10, 0}, {100, 0, 0}}, {{1, 2, 3, 4, 5}}), {1, 2, 3, 4, 5},
     [](FramedTest& t) { t.state.random.seed(16); },
     [](FramedTest& t) {
         // Both limits are 2.5 percent of the extent: x runs over 100 and gives 2.5, y runs over
         // 10 and gives 0.25. The flag is needed because a shift of nothing at all would also keep
         // within them.
         bool moved = false;
         for (std::size_t i = 0; i < 5; ++i) {
             EXPECT_LE(std::fabs(t.after.points[i].x - t.before.points[i].x), 2.5);
             EXPECT_LE(std::fabs(t.after.points[i].y - t.before.points[i].y), 0.25);
             moved = moved || t.after.points[i].x != t.before.points[i].x;
         }
         EXPECT_TRUE(moved);
     }},
    {"PlanesOnCloseAnOpenLineAndLeaveShortLinesAlone", FramedItem::PlanesOnOff,
     objectFile({{0, 0, 0}, {100, 0, 0}, {50, 50, 0}, {0, 100, 0}, {100, 100, 0}}, {{1, 2, 3}, {4, 5}}),
     {1, 2, 3, 4, 5}, [](FramedTest& t) { t.then([&t] { t.answerPlane(true); }); },
     [](FramedTest& t) {
         // 1-2-3 is closed with its first point and becomes a plane. 4-5 has fewer than three
         // points and stays an open line.
         EXPECT_EQ(t.after.lines, (Lines{{1, 2, 3, 1}, {4, 5}}));
         EXPECT_EQ(t.after.planes, (std::vector<bool>{true, false}));
     }},
    {"UntiePointTwoOfAPolylineRemovesIt", FramedItem::UntiePoints,
     objectFile({{0, 0, 0}, {100, 0, 0}, {200, 0, 0}}, {{1, 2, 3}}), {2}, noAnswer,
     [](FramedTest& t) {
         // The cut at 2 leaves the single points 1 and 3, which make no line. Untying removes no
         // point, so three remain.
         EXPECT_EQ(t.after.lines, Lines{});
         EXPECT_EQ(t.after.points.size(), 3u);
     }},
    {"UntiePointOneOfARingLeavesTheRest", FramedItem::UntiePoints,
     objectFile({{0, 0, 0}, {100, 0, 0}, {50, 100, 0}}, {{1, 2, 3, 1}}), {1}, noAnswer,
     [](FramedTest& t) { EXPECT_EQ(t.after.lines, (Lines{{2, 3}})); }},
    {"ErasePointsTakesTheFramedPointsOut", FramedItem::ErasePoints, inAndOut, {1, 2}, noAnswer,
     [](FramedTest& t) {
         ASSERT_EQ(t.after.points.size(), 2u);
         EXPECT_EQ(t.after.lines, (Lines{{1, 2}}));
     }},
};

// Each case runs twice, once for its result and once for its undo, with a fresh fixture each time.
class InPlaceTest : public FramedTest, public ::testing::WithParamInterface<FramedCase> {};

TEST_P(InPlaceTest, ChangesTheSceneAsTheOperationSays)
{
    const FramedCase& c = GetParam();
    // The check reads before and after, so the case has to have run to its end first.
    runCase(c);
    c.check(*this);
}

// Every operation ends with no point marked, and Undo puts back what it changed.
TEST_P(InPlaceTest, UndoPutsTheSceneBack)
{
    const FramedCase& c = GetParam();
    EXPECT_TRUE(runCaseThenUndo(c));
    // Here after is the scene as it is once Undo has run, not the result of the operation.
    expectSameShape(after, before);
}

// The case's name becomes part of the test's name. GoogleTest therefore needs it to be unique and
// without spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Items, InPlaceTest, ::testing::ValuesIn(inPlaceCases),
                         [](const ::testing::TestParamInfo<FramedCase>& info) { return info.param.name; });

class UndoItemTest : public FramedTest, public ::testing::WithParamInterface<Language> {};

TEST_P(UndoItemTest, NamesTheMoveOfLines)
{
    const bool german = GetParam() == Language::German;
    // The flags are set anew from the defaults, and the language bit is then set or cleared
    // outright, so neither run depends on which language the defaults hold.
    program->settings.optionFlags = option::defaults | option::unlimitedUndo;
    if (german)
        program->settings.optionFlags |= option::german;
    else
        program->settings.optionFlags &= ~option::german;
    load(inAndOut);
    std::string item;
    then([&] {
        frameAround(inside);
        choose(FramedItem::MoveLines);
    });
    releaseOutlineBy(*this, 10, 0);
    // The menu text is read one step after the depth pick is released, when the move has been done
    // and can be named.
    then([&] { item = win::menuItemState(frame(), command::undo).text; });
    run();
    // The part after the colon is the operation's own description in the language chosen, not the
    // wording of its pop-up item.
    EXPECT_EQ(item, german ? "Rückgängig: Linien verschieben" : "Undo: Move lines");
}

INSTANTIATE_TEST_SUITE_P(Languages, UndoItemTest, ::testing::Values(Language::English, Language::German));

TEST_F(FramedTest, APopUpClosedWithoutAChoiceChangesNothing)
{
    load(inAndOut);
    std::string items;
    then([&] {
        frameAround(inside);
        before = shapeOf(scene());
        // Two pop-ups are answered in turn: the first with item 3, the second, which lists the
        // framed operations, with no choice. The answers lie ready before the drag that brings the
        // pop-ups up.
        ui.answerPopupMenu(3);
        ui.answerPopupMenu(std::nullopt);
        drag(press, release);
    });
    then([&] { items = ui.shown().back().text; });
    thenKeepResult();
    run();
    // The first 38 characters, the heading and the beginning of two items, are enough to tell that
    // the framed pop-up was the last one shown.
    EXPECT_EQ(items.substr(0, 38), "- ALL FRAMED LINES...-|...untie|...del");
    expectSameShape(after, before);
}

// The text label: prefilled from the label, the radio buttons and the edit field keep each
// other right, the colour comes from the chooser, and OK puts the label in front of what
// follows the old one.
TEST_F(FramedTest, TheTextLabelDialogRewritesTheFramedLabels)
{
    // The label of point 1 is a text tag with the colour 1/2/3 and the text "old", followed by
    // "rest". Point 2 has a plain label and lies outside the frame.
    load("BEGINOBJECT,T\r\nBEGINPLOT\r\n[TEXT/1/2/3/old]rest,0,0,0\r\np2,300,300,0\r\nENDPLOT\r\n"
         "BEGINLINE\r\nl,2,1,2\r\nENDLINE\r\nENDOBJECT\r\n");
    std::string heading, prefill, caption;
    // Both flags start with the opposite of the expected value, so a step that never ran makes the
    // test fail.
    bool radioAfterClick = false, radioAfterTyping = true;
    gdi::Colour colourOnOpen{};
    win::Size size{};
    std::string label, other;
    then([&] {
        frameAround({1});
        choose(FramedItem::EditTextLabels);
    });
    // The dialog is looked up again in each step, once the loop has had time to open it. The
    // controls are read before the first click changes them.
    then([&] {
        win::Window* dialog = state.windows.dialog;
        heading = win::controlText(dialog, textLabelControl::heading);
        prefill = win::controlText(dialog, textLabelControl::text);
        caption = win::windowText(dialog);
        { const win::Rect r = win::windowRect(dialog); size = {r.width, r.height}; }
        colourOnOpen = state.chosenColour;
        // A click on this radio button must also write its own text, "y", into the edit field.
        win::clickControl(dialog, textLabelControl::spatialY);
    });
    then([&] {
        win::Window* dialog = state.windows.dialog;
        radioAfterClick = win::isChecked(dialog, textLabelControl::spatialY) &&
                          win::controlText(dialog, textLabelControl::text) == "y";
        // With "x" in the field the text no longer matches the radio button, which must then lose
        // its check.
        win::setControlText(dialog, textLabelControl::text, "x");
    });
    then([&] {
        win::Window* dialog = state.windows.dialog;
        radioAfterTyping = win::isChecked(dialog, textLabelControl::spatialY);
        // The colour lies ready before the click, because the click is what opens the chooser.
        ui.answerColour(gdi::Colour{255, 0, 0});
        win::clickControl(dialog, textLabelControl::colour);
    });
    then([&] { win::clickControl(state.windows.dialog, textLabelControl::ok); });
    then([&] {
        label = std::string(scene().pointLabel(1));
        other = std::string(scene().pointLabel(2));
    });
    run();
    EXPECT_EQ(heading, "Point no.1");
    EXPECT_EQ(prefill, "old");
    EXPECT_EQ(caption, "Text label");
    EXPECT_EQ(size.width, 300);
    EXPECT_EQ(size.height, 269);
    // Opening the dialog takes the colour out of the framed point's tag, 1/2/3, along with the
    // text.
    EXPECT_EQ(colourOnOpen, (gdi::Colour{1, 2, 3}));
    EXPECT_TRUE(radioAfterClick);
    EXPECT_FALSE(radioAfterTyping);
    // The whole old tag is replaced, its colour and its text, while "rest" behind it is kept.
    EXPECT_EQ(label, "[TEXT/255/0/0/x]rest");
    EXPECT_EQ(other, "p2");
}

// The keyboard in the text-label dialog: Return is OK with what was typed, Escape cancels.
struct LabelKeyCase {
    const char* name;
    int key;
    // The label of point 1 expected once the key has been handled.
    const char* label;
};

class TextLabelKeyTest : public FramedTest, public ::testing::WithParamInterface<LabelKeyCase> {};

TEST_P(TextLabelKeyTest, ReturnConfirmsAndEscapeCancels)
{
    const LabelKeyCase& c = GetParam();
    load(objectFile({{0, 0, 0}, {300, 300, 0}}, {{1, 2}}));
    std::string label;
    bool closed = false;
    then([&] {
        frameAround({1});
        choose(FramedItem::EditTextLabels);
    });
    then([&] { win::typeText(state.windows.dialog, textLabelControl::text, "Haus"); });
    then([&] { win::sendKey(state.windows.dialog, c.key); });
    then([&] {
        // The window pointer is null once the dialog has closed, which both keys must bring about.
        closed = state.windows.dialog == nullptr;
        label = std::string(scene().pointLabel(1));
    });
    run();
    EXPECT_TRUE(closed);
    EXPECT_EQ(label, c.label);
}

// The label "p1" has no tag, so Return puts a new one in front of it in the colour 0/0/0. Escape
// leaves the label as loaded, although the text had been typed.
INSTANTIATE_TEST_SUITE_P(Keys, TextLabelKeyTest,
                         ::testing::Values(LabelKeyCase{"Return", win::key::enter, "[TEXT/0/0/0/Haus]p1"},
                                           LabelKeyCase{"Escape", win::key::escape, "p1"}),
                         [](const ::testing::TestParamInfo<LabelKeyCase>& info) { return info.param.name; });

TEST_F(FramedTest, TextLabelsWithNoFramedPointOpenEmptyAndChangeNothing)
{
    program->settings.optionFlags |= option::german;
    load(inAndOut);
    std::string heading, prefill;
    win::Size size{};
    then([&] {
        // The corners are set by hand to a small frame near the sheet's corner that holds no
        // point; frameAround needs points to lay a frame around.
        press = {2, 2};
        release = {12, 12};
        choose(FramedItem::EditTextLabels);
    });
    then([&] {
        heading = win::controlText(state.windows.dialog, textLabelControl::heading);
        prefill = win::controlText(state.windows.dialog, textLabelControl::text);
        { const win::Rect r = win::windowRect(state.windows.dialog); size = {r.width, r.height}; }
        win::clickControl(state.windows.dialog, textLabelControl::ok);
    });
    thenKeepResult();
    run();
    // With no single point to name, the heading speaks of all framed points instead of giving a
    // number.
    EXPECT_EQ(heading, "Alle eingerahmten Punkte.");
    EXPECT_EQ(prefill, "");
    EXPECT_EQ(size.height, 270);
    expectSameShape(after, before);
}

} // namespace
} // namespace kuvix::editor::testing

namespace kuvix::editor::testing {
namespace {

// The dial through the loop, read back from TURN: a point right of the frame's centre ends
// at the angle the dial gave, turned clockwise on the sheet. The pointer starts on the
// centre; one sheet width of travel is two turns.
struct DialCase {
    const char* name;
    // A fraction of the sheet's width, so that the cases hold for a sheet of any size.
    double widths; // the travel from the start, in sheet widths (negative: to the left)
    int degrees;
};

class DialTest : public FramedTest, public ::testing::WithParamInterface<DialCase> {};

TEST_P(DialTest, TurnsByTheAngleTheDialGave)
{
    const DialCase c = GetParam();
    load(objectFile({{-100, 0, 0}, {100, 0, 0}, {0, 100, 0}, {0, -100, 0}}, {{1, 2}, {3, 4}}));
    SheetPoint centre{};
    then([&] {
        frameAround({1, 2, 3, 4});
        // The middle of the frame in model units is the point the lines turn about, and the angles
        // below are measured from it.
        centre = modelOf((press.x + release.x) / 2.0, (press.y + release.y) / 2.0);
        choose(FramedItem::TurnLines);
    });
    then([&] { releaseBy(int(std::lround(c.widths * width())), 0); });
    thenKeepResult();
    run();
    const Xyz& from = before.points[1];
    const Xyz& to = after.points[1];
    // y is negated because the sheet's y runs downwards; that makes a clockwise turn on the sheet
    // count as positive.
    const double turned = std::atan2(-(to.y - centre.y), to.x - centre.x) -
                          std::atan2(-(from.y - centre.y), from.x - centre.x);
    // The remainder folds the difference into -180 to 180 degrees, so that whole turns do not
    // matter. A turn measured as -89 agrees with 271, since -89 - 271 = -360 leaves 0.
    const double degrees = std::remainder(turned * 180 / std::numbers::pi - c.degrees, 360.0);
    EXPECT_NEAR(degrees, 0, 1e-6);
}

// The dial starts at 1 degree and gives 720 degrees for one width, more to the left and less to
// the right. A quarter to the left is 180 + 1 = 181, an eighth to the right is 1 - 90 = -89, which
// is 271.
INSTANTIATE_TEST_SUITE_P(Travels, DialTest,
                         ::testing::Values(DialCase{"ReleasedWhereItStarted", 0, 1},
                                           DialCase{"AQuarterWidthLeft", -0.25, 181},
                                           DialCase{"AnEighthLeft", -0.125, 91},
                                           DialCase{"AnEighthRight", 0.125, 271}),
                         [](const ::testing::TestParamInfo<DialCase>& info) { return info.param.name; });

TEST_F(FramedTest, UndoGivesTheTextLabelsBack)
{
    program->settings.optionFlags |= option::unlimitedUndo;
    load(inAndOut);
    std::string edited, undone;
    then([&] {
        frameAround({1});
        choose(FramedItem::EditTextLabels);
    });
    then([&] {
        win::setControlText(state.windows.dialog, textLabelControl::text, "Tor");
        win::clickControl(state.windows.dialog, textLabelControl::ok);
    });
    // The edited label is read before Undo is chosen in the same step; the undone one is read a
    // step later, when the command has been carried out.
    then([&] {
        edited = std::string(scene().pointLabel(1));
        win::chooseMenuItem(frame(), command::undo);
    });
    then([&] { undone = std::string(scene().pointLabel(1)); });
    run();
    EXPECT_EQ(edited, "[TEXT/0/0/0/Tor]p1");
    EXPECT_EQ(undone, "p1");
}

} // namespace
} // namespace kuvix::editor::testing
