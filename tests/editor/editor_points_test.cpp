// Points and lines entered and changed on the sheet, through the editor's loop.
#include "editor/plane_definition.h"
#include "editor/sheet_view.h"
#include "tests/editor/editor_fixture.h"
#include "tests/editor/scene_fixture.h"
#include "platform/win/keys.h"
#include "tests/support/test_input.h"

#include <cmath>

namespace kuvix::editor::testing {
namespace {

// With the grid off, a point is entered where the release is.
class SheetTest : public EditorTest {
protected:
    void gridOff() { win::chooseMenuItem(frame(), command::grid); }
    Lines lines() { return linesOf(scene()); }
};

TEST_F(SheetTest, AClickWithinThreePixelsEntersAPointFourOpensTheFramePopup)
{
    std::int32_t afterClick = -1, afterFrame = -1, afterMenu = -1;
    std::size_t popups = 0;
    then([&] { gridOff(); });
    thenClick({200, 200});
    then([&] { drag({300, 300}, {303, 297}); });
    then([&] {
        afterClick = scene().pointCount;
        ui.answerPopupMenu(std::nullopt);
        drag({400, 300}, {404, 300});
    });
    then([&] {
        afterFrame = scene().pointCount;
        for (const win::ShownDialog& dialog : ui.shown())
            popups += dialog.kind == win::ShownDialog::Kind::PopupMenu;
        // A menu command between press and release: the release enters nothing.
        win::sendMouse(sheet(), win::MessageKind::LeftButtonDown, {100, 100});
        win::chooseMenuItem(frame(), command::counterclockwise);
        win::sendMouse(sheet(), win::MessageKind::LeftButtonUp, {100, 100});
    });
    then([&] { afterMenu = scene().pointCount; });
    run();
    EXPECT_EQ(afterClick, 2);
    EXPECT_EQ(afterFrame, 2);
    EXPECT_EQ(popups, 1u);
    EXPECT_EQ(afterMenu, 2);
}

TEST_F(SheetTest, ClicksBuildTheCurrentLineUpToTheLimits)
{
    std::vector<std::vector<std::int32_t>> built;
    std::int32_t atLimit = 0;
    std::vector<std::string> shown;
    then([&] { gridOff(); });
    thenClick({100, 100});
    thenClick({150, 100});
    thenClick({150, 150});
    then([&] {
        built = lines();
        EXPECT_EQ(state.highlightedLine, 1);
        // 499 of 500: the next click enters point 500, the one after says no.
        scene().pointCount = 499;
        click({200, 150});
    });
    then([&] {
        atLimit = scene().pointCount;
        ui.answerMessageBox(Answer::Ok);
        click({250, 150});
    });
    run();
    EXPECT_EQ(built, (std::vector<std::vector<std::int32_t>>{{1, 2, 3}}));
    EXPECT_EQ(atLimit, 500);
    EXPECT_EQ(messages(), (std::vector<std::string>{
                              "Error: Too many points defined. Save/exit and start again."}));
}

// Clicks after an Undo go into a line of their own, and a point deletion leaves no line the
// reader calls senseless: a closed ring that lost a point is no step there and back, and a
// begun empty line survives the Undo that takes the point before it. Leaving the editor
// (which reads the scene back) shows no message: the script holds no answer for one.
struct UndoClicksCase {
    const char* name;
    bool unlimitedUndo;
    bool planeDefinition; // an action between the ring and the clicks, taken back first
};

inline void PrintTo(const UndoClicksCase& c, std::ostream* out) { *out << c.name; }

class UndoClicksTest : public SheetTest, public ::testing::WithParamInterface<UndoClicksCase> {};

TEST_P(UndoClicksTest, BeginANewLine)
{
    const UndoClicksCase& c = GetParam();
    if (c.unlimitedUndo)
        program->settings.optionFlags |= option::unlimitedUndo;
    else
        program->settings.optionFlags &= ~option::unlimitedUndo;
    Lines beforeLeaving;
    then([&] { gridOff(); });
    thenClick({100, 100});
    thenClick({200, 100});
    thenClick({150, 200});
    then([&] { win::chooseMenuItem(frame(), command::closeLine); });
    if (c.planeDefinition) {
        then([&] { win::chooseMenuItem(frame(), command::planeDefinition); });
        then([&] { win::clickControl(state.windows.dialog, planeDialogControl::ok); });
        thenClick({300, 300});
        thenClick({350, 300});
        thenClick({350, 350});
        then([&] { win::chooseMenuItem(frame(), command::undo); });
    }
    then([&] { win::chooseMenuItem(frame(), command::undo); });
    thenClick({100, 300});
    thenClick({200, 300});
    then([&] { beforeLeaving = lines(); });
    run();
    const Lines expected{{2, 1}, {3, 4}};
    EXPECT_EQ(beforeLeaving, expected);
    EXPECT_EQ(messages(), std::vector<std::string>{});
    EXPECT_EQ(lines(), expected) << "as read back";
}

INSTANTIATE_TEST_SUITE_P(Undo, UndoClicksTest,
                         ::testing::Values(UndoClicksCase{"LastPoint", false, false},
                                           UndoClicksCase{"ActionThenLastPoint", true, true}),
                         [](const ::testing::TestParamInfo<UndoClicksCase>& info) { return info.param.name; });

// Escape gives up what a tool or a frame waits for: the moved point stays, the half pair
// of points to tie is dropped, a zoom frame zooms nothing, a frame being dragged opens no
// pop-up; the scene and the view are as before, and the editor's loop takes the next click.
TEST_F(SheetTest, EscapeGivesUpTheToolsWaits)
{
    writeFile("row.3dl", fourPoints);
    program->settings.currentFileName = "row.3dl";
    // Undo then takes the test's own click back without fitting the view anew.
    program->settings.optionFlags &= ~option::unlimitedUndo;
    auto pixelOf = [&](std::int32_t i) {
        const SheetPoint p = modelToPixel(state.view, {scene().points[std::size_t(i)].x, scene().points[std::size_t(i)].y},
                                          win::clientSize(sheet()).width);
        return win::Point{int(p.x), int(p.y)};
    };
    auto escape = [&] { win::sendKey(sheet(), win::key::escape); };
    // Each case's steps, one turn of the editor's loop apart.
    struct Case {
        const char* what;
        std::vector<std::function<void()>> steps;
    };
    const std::vector<Case> cases{
        {"a point being moved",
         {[&] { win::chooseMenuItem(frame(), command::movePoint); },
          [&] {
              const win::Point from = pixelOf(2);
              win::sendMouse(sheet(), win::MessageKind::LeftButtonDown, from);
              win::sendMouse(sheet(), win::MessageKind::MouseMove, {from.x + 40, from.y + 30});
              escape();
          }}},
        {"the start of a pair to tie",
         {[&] { win::chooseMenuItem(frame(), command::tie); }, [&] { click(pixelOf(1)); }, escape}},
        {"a zoom frame",
         {[&] { win::chooseMenuItem(frame(), command::zoom); },
          [&] {
              win::sendMouse(sheet(), win::MessageKind::LeftButtonDown, {100, 100});
              win::sendMouse(sheet(), win::MessageKind::MouseMove, {200, 180});
              escape();
          }}},
        {"a frame being dragged",
         {[&] {
             win::sendMouse(sheet(), win::MessageKind::LeftButtonDown, {100, 100});
             win::sendMouse(sheet(), win::MessageKind::MouseMove, {200, 180});
             escape();
             win::sendMouse(sheet(), win::MessageKind::LeftButtonUp, {200, 180});
         }}},
    };
    struct Seen {
        Lines lines;
        double x2 = 0, span = 0;
        std::int32_t points = 0, afterClick = 0;
    };
    std::vector<Seen> seen(cases.size());
    Seen start;
    then([&] {
        gridOff();
        start = {lines(), scene().points[2].x, state.view.span, scene().pointCount, 0};
    });
    for (std::size_t c = 0; c < cases.size(); ++c) {
        for (const std::function<void()>& step : cases[c].steps)
            then(step);
        then([&, c] {
            seen[c] = {lines(), scene().points[2].x, state.view.span, scene().pointCount, 0};
            click({30, 30});
        });
        then([&, c] {
            seen[c].afterClick = scene().pointCount;
            win::chooseMenuItem(frame(), command::undo); // the clicked point
        });
    }
    run();
    EXPECT_EQ(ui.shown().size(), 0u) << "no pop-up, no message";
    for (std::size_t c = 0; c < cases.size(); ++c) {
        SCOPED_TRACE(cases[c].what);
        EXPECT_EQ(seen[c].lines, start.lines);
        EXPECT_EQ(seen[c].x2, start.x2);
        EXPECT_EQ(seen[c].span, start.span);
        EXPECT_EQ(seen[c].points, start.points);
        EXPECT_EQ(seen[c].afterClick, start.points + 1);
    }
}

// A click never runs a closed line on through its first point: a ring or a plane loaded
// as the last line is finished, and the click begins a line of its own.
TEST_F(SheetTest, AClickAfterAClosedLineBeginsANewOne)
{
    writeFile("ring.3dl", "BEGINOBJECT,R\r\nBEGINPLOT\r\na,0,0,0\r\nb,100,0,0\r\nc,100,100,0\r\nENDPLOT\r\n"
                          "BEGINPLANE\r\nf,10,20,30,4,1,2,3,1\r\nENDPLANE\r\nENDOBJECT\r\n");
    program->settings.currentFileName = "ring.3dl";
    Lines after;
    bool plane = false;
    then([&] { gridOff(); });
    thenClick({20, 20});
    thenClick({40, 20});
    then([&] {
        after = lines();
        plane = scene().lines[1].isPlane;
    });
    run();
    EXPECT_EQ(after, (Lines{{1, 2, 3, 1}, {4, 5}}));
    EXPECT_TRUE(plane);
}

TEST_F(SheetTest, TheGridSnapsClicks)
{
    SheetPoint entered;
    then([&] {
        state.view.span = 400;
        resetView(state.view);
        const int width = win::clientSize(sheet()).width;
        const SheetPoint pixel = modelToPixel(state.view, {14.9, -15.1}, width);
        click({int(pixel.x), int(pixel.y)});
    });
    then([&] { entered = {scene().points[1].x, scene().points[1].y}; });
    run();
    // The pixel the click lands on is a little off the model point; the grid puts it on
    // the nearest grid point (the exact ties are the sheet view's own test).
    EXPECT_NEAR(entered.x, 10, 1e-9);
    EXPECT_NEAR(std::fmod(entered.y, 10), 0, 1e-9);
    EXPECT_LT(entered.y, 0);
}

// The point tools run as nested loops until a right button release ends them.
TEST_F(SheetTest, PointToolsMoveInsertAndDeletePoints)
{
    writeFile("row.3dl", fourPoints);
    program->settings.currentFileName = "row.3dl";
    std::vector<std::vector<std::int32_t>> afterInsert, afterDelete;
    double movedX = 0;
    std::int32_t pointsAfterInsert = 0;
    auto pixelOf = [&](std::int32_t i) {
        const SheetPoint p = modelToPixel(state.view, {scene().points[std::size_t(i)].x, scene().points[std::size_t(i)].y},
                                          win::clientSize(sheet()).width);
        return win::Point{int(p.x), int(p.y)};
    };
    then([&] {
        win::chooseMenuItem(frame(), command::insertPoint);
    });
    thenClick([&] { return pixelOf(3); });
    then([&] { win::sendMouse(sheet(), win::MessageKind::RightButtonUp, {5, 5}); });
    then([&] {
        afterInsert = lines();
        pointsAfterInsert = scene().pointCount;
        win::clickControl(toolbar(), 120); // delete point
    });
    thenClick([&] { return pixelOf(1); });
    then([&] { win::sendMouse(sheet(), win::MessageKind::RightButtonUp, {5, 5}); });
    then([&] {
        afterDelete = lines();
        win::clickControl(toolbar(), 118); // move point
    });
    then([&] {
        const win::Point from = pixelOf(1);
        drag(from, {from.x + 40, from.y});
    });
    then([&] {
        movedX = scene().points[1].x;
        win::sendMouse(sheet(), win::MessageKind::RightButtonUp, {5, 5});
    });
    run();
    EXPECT_EQ(afterInsert, (std::vector<std::vector<std::int32_t>>{{1, 2, 3, 4, 5}}));
    EXPECT_EQ(pointsAfterInsert, 5);
    EXPECT_EQ(afterDelete, (std::vector<std::vector<std::int32_t>>{{1, 2, 3, 4}}));
    EXPECT_GT(movedX, 50);
}

// While a point is dragged, rubber lines run from its neighbours to the mouse: one from the
// end of an open line, two from the first point of a closed ring.
TEST_F(SheetTest, TheRubberLinesOfAMovedPoint)
{
    writeFile("lines.3dl", "BEGINOBJECT,T\r\nBEGINPLOT\r\na,0,0,0\r\nb,100,0,0\r\nc,0,200,0\r\nd,100,200,0\r\n"
                           "e,50,300,0\r\nENDPLOT\r\nBEGINLINE\r\nl,2,1,2\r\nr,4,3,4,5,3\r\nENDLINE\r\nENDOBJECT\r\n");
    program->settings.currentFileName = "lines.3dl";
    auto pixelOf = [&](std::int32_t i) {
        const SheetPoint p = modelToPixel(state.view, {scene().points[std::size_t(i)].x, scene().points[std::size_t(i)].y},
                                          win::clientSize(sheet()).width);
        return win::Point{int(p.x), int(p.y)};
    };
    // Whether a line passes through the middle between two pixels (white on the black sheet).
    auto lineBetween = [&](win::Point a, win::Point b) {
        const gdi::RasterCanvas& canvas = win::windowCanvas(sheet());
        const int mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (canvas.colourAt(mx + dx, my + dy) == gdi::white)
                    return true;
        return false;
    };
    struct Case {
        std::int32_t moved;
        std::vector<std::int32_t> neighbours;
    };
    const std::vector<Case> cases{{2, {1}}, {3, {4, 5}}};
    std::vector<std::vector<bool>> seen(cases.size());
    then([&] { gridOff(); });
    for (std::size_t c = 0; c < cases.size(); ++c) {
        then([&, c] {
            win::chooseMenuItem(frame(), command::movePoint);
        });
        then([&, c] {
            const win::Point from = pixelOf(cases[c].moved);
            const win::Point to{from.x + 37, from.y + 71};
            win::sendMouse(sheet(), win::MessageKind::LeftButtonDown, from);
            win::sendMouse(sheet(), win::MessageKind::MouseMove, {from.x + 10, from.y + 5});
            win::sendMouse(sheet(), win::MessageKind::MouseMove, to);
        });
        then([&, c] {
            const win::Point from = pixelOf(cases[c].moved);
            const win::Point to{from.x + 37, from.y + 71};
            for (std::int32_t n : cases[c].neighbours)
                seen[c].push_back(lineBetween(pixelOf(n), to));
            win::sendMouse(sheet(), win::MessageKind::LeftButtonUp, to);
            win::sendMouse(sheet(), win::MessageKind::RightButtonUp, {5, 5});
        });
    }
    run();
    EXPECT_EQ(seen[0], (std::vector<bool>{true})) << "the one neighbour of a line's end";
    EXPECT_EQ(seen[1], (std::vector<bool>{true, true})) << "both neighbours in a ring";
}

// While a line is dragged, a copy of every line through the picked point follows the mouse,
// each segment once: an edge that two of those lines share stays visible.
TEST_F(SheetTest, TheCopyOfAMovedLineShowsEverySegment)
{
    writeFile("faces.3dl", "BEGINOBJECT,T\r\nBEGINPLOT\r\na,0,0,0\r\nb,100,0,0\r\nc,100,100,0\r\nd,200,0,0\r\n"
                           "ENDPLOT\r\nBEGINLINE\r\nl,3,1,2,3\r\nm,3,3,2,4\r\nENDLINE\r\nENDOBJECT\r\n");
    program->settings.currentFileName = "faces.3dl";
    const win::Point offset{37, 71};
    std::vector<bool> seen;
    auto pixelOf = [&](std::int32_t i) {
        const SheetPoint p = modelToPixel(state.view, {scene().points[std::size_t(i)].x, scene().points[std::size_t(i)].y},
                                          win::clientSize(sheet()).width);
        return win::Point{int(p.x) + offset.x, int(p.y) + offset.y};
    };
    auto lineBetween = [&](win::Point a, win::Point b) {
        const gdi::RasterCanvas& canvas = win::windowCanvas(sheet());
        const int mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (canvas.colourAt(mx + dx, my + dy) != gdi::black)
                    return true;
        return false;
    };
    then([&] {
        gridOff();
        win::chooseMenuItem(frame(), command::moveLine);
    });
    then([&] {
        const win::Point at = pixelOf(2);
        const win::Point from{at.x - offset.x, at.y - offset.y};
        win::sendMouse(sheet(), win::MessageKind::LeftButtonDown, from);
        win::sendMouse(sheet(), win::MessageKind::MouseMove, {from.x + 5, from.y + 5});
        win::sendMouse(sheet(), win::MessageKind::MouseMove, at);
    });
    then([&] {
        for (auto [p, q] : {std::pair{1, 2}, std::pair{2, 3}, std::pair{2, 4}})
            seen.push_back(lineBetween(pixelOf(p), pixelOf(q)));
        win::sendMouse(sheet(), win::MessageKind::LeftButtonUp, pixelOf(2));
        win::sendMouse(sheet(), win::MessageKind::RightButtonUp, {5, 5});
    });
    run();
    EXPECT_EQ(seen, (std::vector<bool>{true, true, true})) << "1-2, the shared 2-3, 2-4";
}

TEST_F(SheetTest, LineToolsFromTheMenuAndTheToolbar)
{
    writeFile("row.3dl", fourPoints);
    program->settings.currentFileName = "row.3dl";
    std::vector<std::vector<std::int32_t>> afterUntie, afterClose, afterPlane;
    bool plane = false;
    auto pixelOf = [&](std::int32_t i) {
        const SheetPoint p = modelToPixel(state.view, {scene().points[std::size_t(i)].x, scene().points[std::size_t(i)].y},
                                          win::clientSize(sheet()).width);
        return win::Point{int(p.x), int(p.y)};
    };
    then([&] { win::chooseMenuItem(frame(), command::untie); });
    thenClick([&] { return pixelOf(2); });
    thenClick([&] { return pixelOf(3); });
    then([&] { win::sendMouse(sheet(), win::MessageKind::RightButtonUp, {5, 5}); });
    then([&] {
        afterUntie = lines();
        ui.answerMessageBox(Answer::Ok);
        win::clickControl(toolbar(), 121); // plane definition of a two-point line: refused
    });
    then([&] {
        win::clickControl(toolbar(), 116); // close and begin next
    });
    then([&] {
        afterClose = lines();
        ui.answerMessageBox(Answer::Ok).answerMessageBox(Answer::Ok);
        win::chooseMenuItem(frame(), command::tie);
    });
    for (std::int32_t p : {1, 2, 2, 3})
        thenClick([&, p] { return pixelOf(p); });
    then([&] { win::sendMouse(sheet(), win::MessageKind::RightButtonDown, {5, 5}); });
    then([&] {
        state.highlightedLine = 1;
        win::clickControl(toolbar(), 121);
    });
    then([&] {
        win::clickControl(state.windows.dialog, 12); // yes
        win::clickControl(state.windows.dialog, 15); // OK
    });
    then([&] {
        afterPlane = lines();
        plane = scene().lines[1].isPlane;
    });
    run();
    EXPECT_EQ(afterUntie, (std::vector<std::vector<std::int32_t>>{{1, 2}, {3, 4}}));
    EXPECT_EQ(afterClose, (std::vector<std::vector<std::int32_t>>{{1, 2}, {3, 4, 3}, {}}));
    ASSERT_FALSE(messages().empty());
    EXPECT_EQ(messages().front(),
              "Define plane: Current line constists of less than 3 points. No plane definition possible.");
    // Tying 1 and 2 closed line 1, which the line analysis folded back to 1-2 (as it made
    // 3-4-3 into 3-4); 2 and 3 then ended the two lines, which were joined; the plane was
    // closed.
    EXPECT_EQ(afterPlane, (std::vector<std::vector<std::int32_t>>{{1, 2, 3, 4, 1}}));
    EXPECT_TRUE(plane);
}

} // namespace
} // namespace kuvix::editor::testing
