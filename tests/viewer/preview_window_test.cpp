// The editor's preview, stepped as the editor's loop steps it: where it differs from the
// view window (names in the caption, no stereo tuning, no dialog, the vertical angle not
// inverted, drawing only with the mouse inside or on request).
#include "viewer/preview_window.h"

#include "core/scene.h"
#include "platform/gdi/raster_canvas.h"
#include "platform/win/application.h"
#include "platform/win/cursor.h"
#include "platform/win/window.h"
#include "shell/window_host.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/test_input.h"
#include "viewer/navigation.h"

#include <gtest/gtest.h>

namespace kuvix::viewer {
namespace {

// Opens a preview with the start object for each test. The tests place the mouse and buttons
// through the scripted input, call step() for one turn of the loop, and then look at the program's
// view, the caption and the window's pixels.
class PreviewWindowTest : public ::testing::Test {
protected:
    PreviewWindowTest()
    {
        // The order matters: scripted input and the desktop have to be in place, and the scene
        // built, before openPreview creates the window at the end.
        win::useScriptedInput(app);
        program.desktop = &desktop;
        program.settings.optionFlags = option::defaults;
        buildStartObject(program.scene, program.view, 640, 480);
        openPreview(program);
    }
    // A destructor's body runs before the members are destroyed, so the window is closed while app
    // and desktop still exist.
    ~PreviewWindowTest() override { closePreview(program); }

    win::Window* preview() const { return program.navigation.window; }
    // Takes client coordinates and converts them, because the cursor is set in screen coordinates.
    // Points outside the client area, even negative ones, are allowed and serve to leave the
    // window.
    void moveMouseTo(int x, int y)
    {
        const win::Point screen = win::clientToScreen(preview(), {x, y});
        win::setCursorPos(app, screen.x, screen.y);
    }
    void setButton(win::MouseButton button, win::ButtonState state) { win::setButtonState(app, button, state); }
    void step(Redraw redraw = Redraw::WhenMouseInside) { previewStep(program, redraw); }
    // Counts coloured pixels. Black and white are both left out, so the result does not depend on
    // which background is set, and an empty surface counts 0.
    int inkPixels() const
    {
        const gdi::RasterCanvas& surface = win::windowCanvas(preview());
        int count = 0;
        for (int y = 0; y < surface.height(); ++y)
            for (int x = 0; x < surface.width(); ++x)
                count += surface.colourAt(x, y) != gdi::black && surface.colourAt(x, y) != gdi::white;
        return count;
    }

    // Members are built in the order they are declared: argc and argv come before app, which takes
    // them, and app, ui and host come before desktop. Reordering them would hand over objects that
    // are not yet constructed.
    int argc = 1;
    char programName[6] = "kuvix";
    char* argv[2] = {programName, nullptr};
    win::Application app{argc, argv};
    win::ScriptedUi ui;
    WindowHost host{app, ui};
    Program program;
    Desktop desktop{app, ui, host};
};

TEST_F(PreviewWindowTest, OpensSmallAndTopmostAtTheTopRightWithItsBuffer)
{
    const win::Size screen = win::screenSize(app);
    ASSERT_NE(preview(), nullptr);
    EXPECT_EQ(win::windowRect(preview()), (win::Rect{screen.width - 300, 60, 280, 150}))
        << "20 pixels from the right edge, as wide as its caption needs in a title bar";
    EXPECT_TRUE(win::isTopmost(preview()));
    EXPECT_EQ(win::windowText(preview()), "Mouse: Do/Select");
    // The buffer is compared with the client area and not with the outer 280 x 150, since the
    // frame and title bar take part of that.
    const win::Size client = win::clientSize(preview());
    EXPECT_EQ(program.navigation.buffer.width(), client.width);
    EXPECT_EQ(program.navigation.buffer.height(), client.height);
    closePreview(program);
    EXPECT_EQ(preview(), nullptr);
    // Closing also gives up the buffer, which shows as width 0.
    EXPECT_EQ(program.navigation.buffer.width(), 0);

    // Set while no window is open, so a reset inside openPreview would show in the check below.
    program.navigation.navFunction = navigation::shiftY;
    openPreview(program);
    EXPECT_EQ(program.navigation.navFunction, navigation::shiftY) << "only the view window starts from function 0";
}

TEST_F(PreviewWindowTest, NavigatesWithNamesOnlyAndNeverTunesTheStereoAngle)
{
    moveMouseTo(20, 20);
    program.view.distance = 100;
    // The button stays down for the rest of the test. The unchanged eye angle further down
    // therefore means that a step with a pressed button leaves it alone, not that there was no
    // input.
    setButton(win::MouseButton::Left, win::ButtonState::Down);
    step();
    EXPECT_DOUBLE_EQ(program.view.distance, 110);
    EXPECT_EQ(win::windowText(preview()), "Go ahead/back");

    program.navigation.navFunction = navigation::eyeAngle;
    program.view.eyeAngle = 0.01;
    step();
    EXPECT_EQ(program.view.eyeAngle, 0.01);
    EXPECT_EQ(win::windowText(preview()), "Preview");

    // The function that opens the dialog in the view window has no place here, so the step goes on
    // to the first one, distance.
    program.navigation.navFunction = navigation::viewDialog;
    step();
    EXPECT_EQ(program.navigation.navFunction, navigation::distance) << "wraps round instead of opening the dialog";
    EXPECT_EQ(program.navigation.dialogWindow, nullptr);
}

TEST_F(PreviewWindowTest, TheVerticalAngleIsNotInverted)
{
    const win::Size client = win::clientSize(preview());
    // A quarter of the height is used because the middle would prove nothing: there an inverted
    // and a plain angle are both half a turn. The expected values repeat the same whole number
    // divisions, so a height that does not divide by 4 causes no difference.
    moveMouseTo(client.width / 2, client.height / 4);
    step();
    EXPECT_DOUBLE_EQ(program.view.alpha, twoPi * (client.height / 4) / client.height);
    // The horizontal angle is measured from the right edge, hence width minus the mouse position.
    EXPECT_DOUBLE_EQ(program.view.gamma, twoPi * (client.width - client.width / 2) / client.width);
}

TEST_F(PreviewWindowTest, OutsideTheWindowItDrawsOnlyWhenAskedAndChangesNothing)
{
    // Five pixels left of the client area, so the pressed button and the mouse position must both
    // be ignored.
    moveMouseTo(-5, 20);
    program.view.distance = 100;
    setButton(win::MouseButton::Left, win::ButtonState::Down);
    const double alpha = program.view.alpha;
    step();
    EXPECT_EQ(program.view.distance, 100);
    EXPECT_EQ(program.view.alpha, alpha);
    EXPECT_EQ(inkPixels(), 0) << "nothing drawn yet";
    // The frame is drawn on request, yet the button that is still down does not move the view.
    step(Redraw::Always);
    EXPECT_EQ(program.view.distance, 100);
    EXPECT_GT(inkPixels(), 0) << "the requested frame is shown";

    // Both edges belong to the window.
    const win::Size client = win::clientSize(preview());
    // This point is one past the last pixel in both directions and still counts as inside, so the
    // pressed button moves the distance from 100 to 110.
    moveMouseTo(client.width, client.height);
    step();
    EXPECT_DOUBLE_EQ(program.view.distance, 110);
}

TEST_F(PreviewWindowTest, ARightButtonReleaseOpensThePopUpAndNamesTheChoice)
{
    moveMouseTo(30, 30);
    // The answer has to be waiting before the step that opens the menu, because that step asks for
    // it at once.
    ui.answerPopupMenu(3);
    setButton(win::MouseButton::Right, win::ButtonState::Down);
    step();
    EXPECT_TRUE(ui.shown().empty()) << "the menu waits for the release";
    setButton(win::MouseButton::Right, win::ButtonState::Up);
    step();
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].kind, win::ShownDialog::Kind::PopupMenu);
    // The menu opens at the mouse, with its position given in screen coordinates.
    EXPECT_EQ(ui.shown()[0].position, win::clientToScreen(preview(), {30, 30}));
    EXPECT_EQ(program.navigation.navFunction, navigation::beta);
    EXPECT_EQ(win::windowText(preview()), "Turn beta+/-");
    // The button is still up. The menu belongs to the change from down to up, so a step that finds
    // no change must not open it again.
    step();
    EXPECT_EQ(ui.shown().size(), 1u) << "one release, one menu";
}

} // namespace
} // namespace kuvix::viewer
