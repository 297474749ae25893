// The sheet's view commands through the loop, and its pixels.
#include "editor/sheet_drawing.h"
#include "editor/sheet_view.h"
#include "tests/editor/editor_fixture.h"

#include <cmath>

namespace kuvix::editor::testing {
namespace {

TEST_F(EditorTest, ZoomButtonsAndTheZoomToolsRightClick)
{
    writeFile("row.3dl", fourPoints);
    program->settings.currentFileName = "row.3dl";
    std::vector<double> spans;
    std::int64_t hposAfterHalving = 0;
    then([&] {
        spans.push_back(state.view.span);
        state.view.hpos = 0; // scrolled away: halving comes back to the origin's region
        win::clickControl(toolbar(), 105);
    });
    then([&] {
        spans.push_back(state.view.span);
        hposAfterHalving = state.view.hpos;
        win::clickControl(toolbar(), 106);
    });
    then([&] {
        spans.push_back(state.view.span);
        win::chooseMenuItem(frame(), command::zoom);
    });
    then([&] { win::sendMouse(sheet(), win::MessageKind::RightButtonDown, {100, 100}); });
    then([&] {
        spans.push_back(state.view.span); // at the fitted view: doubled
        win::chooseMenuItem(frame(), command::zoom);
    });
    then([&] { drag({100, 100}, {150, 140}); }); // zoomed in to a frame
    then([&] {
        spans.push_back(std::round(state.view.span));
        win::chooseMenuItem(frame(), command::zoom);
    });
    then([&] { win::sendMouse(sheet(), win::MessageKind::RightButtonDown, {100, 100}); });
    then([&] { spans.push_back(state.view.span); }); // zoomed in: fitted again
    run();
    ASSERT_EQ(spans.size(), 6u);
    EXPECT_EQ((std::vector<double>{spans[0], spans[1], spans[2], spans[3], spans[5]}),
              (std::vector<double>{900, 450, 900, 1800, 900}));
    EXPECT_LT(spans[4], 1800 / 2) << "the frame zoomed in";
    EXPECT_EQ(hposAfterHalving, 56);
}

// A menu command ends a tool that waits without greying the menu, and is then carried out.
TEST_F(EditorTest, AMenuCommandEndsTheZoomToolAndIsCarriedOut)
{
    bool gridDuringTool = false, gridAfter = true;
    std::string captionDuringTool, captionAfter;
    then([&] { win::chooseMenuItem(frame(), command::zoom); });
    then([&] {
        gridDuringTool = state.gridOn;
        captionDuringTool = win::windowText(sheet());
        win::chooseMenuItem(frame(), command::grid);
    });
    then([&] {
        gridAfter = state.gridOn;
        captionAfter = win::windowText(sheet());
    });
    run();
    EXPECT_TRUE(gridDuringTool);
    EXPECT_EQ(captionDuringTool.substr(0, 5), "Zoom ");
    EXPECT_FALSE(gridAfter) << "the grid command was not dropped";
    EXPECT_EQ(captionAfter, std::string(idleTaskText(Language::English)));
}

TEST_F(EditorTest, TheToolbarTurnsLeaveTheMenusCheckMark)
{
    writeFile("row.3dl", fourPoints);
    program->settings.currentFileName = "row.3dl";
    bool sense = false, checked = true;
    double x = 0, y = 0;
    then([&] { win::clickControl(toolbar(), 109); }); // -45 degrees about x
    then([&] {
        sense = state.counterclockwise;
        checked = win::menuItemState(frame(), command::counterclockwise).checked;
        win::chooseMenuItem(frame(), command::turn90Z);
    });
    then([&] {
        // Counterclockwise from the button: (100, 0, 0) becomes (0, 100, 0).
        x = scene().points[2].x;
        y = scene().points[2].y;
    });
    run();
    EXPECT_TRUE(sense);
    EXPECT_FALSE(checked);
    EXPECT_NEAR(x, 0, 1e-9);
    EXPECT_NEAR(y, 100, 1e-9);
}

// A sheet moved or made smaller jumps back to the frame's client area right of the toolbar;
// its scroll bars move the view by a line, a page or to the thumb.
TEST_F(EditorTest, TheSheetKeepsItsPlaceAndScrolls)
{
    win::Rect before{}, after{};
    std::vector<std::int64_t> positions;
    then([&] {
        before = win::windowRect(sheet());
        win::moveWindow(sheet(), {200, 100, 300, 200});
    });
    then([&] {
        after = win::windowRect(sheet());
        positions.push_back(state.view.hpos);
        win::Message scroll;
        scroll.window = sheet();
        scroll.kind = win::MessageKind::HorizontalScroll;
        scroll.scrollCode = win::ScrollCode::LineDown;
        win::postMessage(app, scroll);
        scroll.scrollCode = win::ScrollCode::PageUp;
        win::postMessage(app, scroll);
        scroll.kind = win::MessageKind::VerticalScroll;
        scroll.scrollCode = win::ScrollCode::ThumbPosition;
        scroll.scrollPosition = 400;
        win::postMessage(app, scroll);
    });
    then([&] {
        positions.push_back(state.view.hpos);
        positions.push_back(state.view.vpos);
        positions.push_back(win::scrollPos(sheet(), win::ScrollBar::Vertical));
    });
    run();
    EXPECT_EQ(after, before);
    EXPECT_EQ(before.x, 29);
    EXPECT_EQ(positions, (std::vector<std::int64_t>{125, 0, 400, 400}));
}

// What the sheet shows, read from the canvas the sheet is drawn on.
TEST(SheetPixels, AxesGridPointsAndLines)
{
    Scene scene;
    scene.pointReserve = 10;
    scene.lineReserve = 5;
    allocate(scene);
    scene.pointCount = 4;
    scene.points[1].x = -100;
    scene.points[2].x = 100;
    scene.points[3].y = 100;
    scene.points[4].y = -100;
    scene.lineCount = 2;
    scene.lines[1].count = 2;
    scene.pointOf(1, 1) = 1;
    scene.pointOf(1, 2) = 2;
    scene.lines[2].count = 2;
    scene.lines[2].isPlane = true;
    scene.lines[2].red = 0;
    scene.lines[2].green = 200;
    scene.lines[2].blue = 0;
    scene.pointOf(2, 1) = 3;
    scene.pointOf(2, 2) = 4;

    EditorState state;
    state.labelMode = LabelMode::Off;
    state.view.span = 400;
    resetView(state.view);
    state.highlightedLine = 1;
    gdi::RasterCanvas canvas(400, 300);
    drawSheet(canvas, scene, state);
    const int width = canvas.width();
    auto at = [&](double x, double y) {
        const SheetPoint p = modelToPixel(state.view, {x, y}, width);
        return canvas.colourAt(int(p.x), int(p.y));
    };
    auto pixelOf = [&](double x, double y) {
        const SheetPoint p = modelToPixel(state.view, {x, y}, width);
        return gdi::Point{int(p.x), int(p.y)};
    };
    // The line x = 0 in the drawing colour (white on the black sheet) away from the points.
    EXPECT_EQ(at(0, 130), gdi::white);
    EXPECT_EQ(at(170, 0), gdi::white);
    // A grid dot at (20, 20) and none between.
    EXPECT_EQ(at(20, 20), gdi::white);
    EXPECT_EQ(at(25, 25), gdi::black);
    // The highlighted line in red, the plane in its colour at width 2.
    EXPECT_EQ(at(50, 0), sheetRed);
    EXPECT_EQ(at(0, 50), (gdi::Colour{0, 200, 0}));
    const gdi::Point planeAt = pixelOf(0, 50);
    EXPECT_TRUE(canvas.colourAt(planeAt.x + 1, planeAt.y) == (gdi::Colour{0, 200, 0}) ||
                canvas.colourAt(planeAt.x - 1, planeAt.y) == (gdi::Colour{0, 200, 0}));
    // Circles of radius 2: red for the last point of the current line (point 4), blue for
    // the others.
    const gdi::Point last = pixelOf(0, -100);
    EXPECT_EQ(canvas.colourAt(last.x + 2, last.y), sheetRed);
    const gdi::Point other = pixelOf(-100, 0);
    EXPECT_EQ(canvas.colourAt(other.x - 2, other.y), sheetBlue);

    // On the white sheet the drawing colour is black.
    state.blackSheet = false;
    state.gridOn = false;
    drawSheet(canvas, scene, state);
    EXPECT_EQ(at(0, 130), gdi::black);
    EXPECT_EQ(at(20, 20), gdi::white);
}

// The numbers beside the points: the last point of the current line red, the others light
// grey; line numbers green.
TEST(SheetPixels, PointAndLineNumbers)
{
    Scene scene;
    scene.pointReserve = 5;
    scene.lineReserve = 2;
    allocate(scene);
    scene.pointCount = 2;
    scene.points[1].x = -100;
    scene.points[2].x = 100;
    scene.lineCount = 1;
    scene.lines[1].count = 2;
    scene.pointOf(1, 1) = 1;
    scene.pointOf(1, 2) = 2;
    EditorState state;
    state.gridOn = false;
    state.view.span = 400;
    resetView(state.view);
    gdi::RasterCanvas canvas(400, 300);
    // Whether the label area beside a point (3 pixels right and below) holds the colour.
    auto labelled = [&](double x, gdi::Colour colour) {
        const SheetPoint p = modelToPixel(state.view, {x, 0}, canvas.width());
        for (int dy = 3; dy < 16; ++dy)
            for (int dx = 3; dx < 12; ++dx)
                if (canvas.colourAt(int(p.x) + dx, int(p.y) + dy) == colour)
                    return true;
        return false;
    };
    struct Case {
        LabelMode mode;
        bool greyAtFirst, redAtLast, greenAtBoth;
    };
    for (const Case& test : std::vector<Case>{{LabelMode::PointNumbers, true, true, false},
                                              {LabelMode::LineNumbers, false, false, true},
                                              {LabelMode::Off, false, false, false}}) {
        state.labelMode = test.mode;
        drawSheet(canvas, scene, state);
        EXPECT_EQ(labelled(-100, sheetGrey), test.greyAtFirst) << int(test.mode);
        EXPECT_EQ(labelled(100, sheetRed), test.redAtLast) << int(test.mode);
        EXPECT_EQ(labelled(-100, sheetGreen) && labelled(100, sheetGreen), test.greenAtBoth) << int(test.mode);
    }
}

// Zoomed into ever smaller frames the grid numbers outgrow what a double counts in ones; the
// sheet is still drawn, and its grid is still there.
TEST(SheetPixels, TheGridAtAnyDepthOfZoom)
{
    Scene scene;
    allocate(scene);
    EditorState state;
    state.labelMode = LabelMode::Off;
    state.view.span = 1000;
    resetView(state.view);
    gdi::RasterCanvas canvas(400, 300);
    for (int zoom = 0; zoom < 7; ++zoom)
        ASSERT_TRUE(zoomToFrame(state.view, {100, 100}, {101, 101}, canvas.width()));
    drawSheet(canvas, scene, state);
    int dots = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            dots += canvas.colourAt(x, y) == gdi::white;
    EXPECT_GT(dots, 0);
}

TEST(SheetPixels, TheStencilIsStretchedBehindTheDrawing)
{
    Scene scene;
    allocate(scene);
    EditorState state;
    state.gridOn = false;
    state.view.span = 400;
    resetView(state.view);
    gdi::RasterCanvas picture(2, 1);
    picture.setPixel(0, 0, gdi::Colour{10, 20, 30});
    picture.setPixel(1, 0, gdi::Colour{200, 100, 0});
    state.backgroundPicture = picture;
    gdi::RasterCanvas canvas(40, 30);
    state.view.hpos = 0; // keep the axes off the corners looked at
    drawSheet(canvas, scene, state);
    EXPECT_EQ(canvas.colourAt(1, 1), (gdi::Colour{10, 20, 30}));
    EXPECT_EQ(canvas.colourAt(38, 28), (gdi::Colour{200, 100, 0}));
}

} // namespace
} // namespace kuvix::editor::testing
