// The view window driven headless: scripted buttons and cursor, one scripted step per turn
// of the navigation loop (each turn finds the queue empty once), scripted pop-up answers.
#include "viewer/view_window.h"

#include "core/model/angles.h"
#include "core/model/scene.h"
#include "platform/gdi/raster_canvas.h"
#include "win/application.h"
#include "win/cursor.h"
#include "win/keys.h"
#include "win/refresh_pacing.h"
#include "win/window.h"
#include "shell/window_host.h"
#include "tests/support/program_test.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/test_input.h"
#include "viewer/navigation.h"
#include "viewer/view_dialog.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace kuvix::viewer {
namespace {

// Runs the view window's blocking loop from inside a test. Steps are queued first, then enterView
// opens the window, runs one step each time its queue is empty, and returns once a step has closed
// the window. The steps press buttons, move the cursor and record what the program holds, and the
// checks after enterView read those records. State kept in program outlives a visit, which the
// tests with two visits rely on, whereas the window pointer is null again after the loop.
class ViewWindowTest : public kuvix::testing::ProgramTest {
protected:
    ViewWindowTest() : ProgramTest("view-window")
    {
        program.desktop = &desktop;
        program.settings.optionFlags = option::defaults; // English, mono, black background
        buildStartObject(program.scene, program.view, 640, 480);
    }

    // One turn of the loop: the step runs when the loop next polls an empty queue.
    void turn(std::function<void()> step) { win::whenIdle(app, std::move(step)); }
    // The window pointer is read inside the step because it is still null when the step is queued,
    // before enterView has created the window. Without a closing step the loop would not end.
    void closeView()
    {
        turn([this] { win::requestClose(program.navigation.window); });
    }
    void press(win::MouseButton button) { win::setButtonState(app, button, win::ButtonState::Down); }
    void release(win::MouseButton button) { win::setButtonState(app, button, win::ButtonState::Up); }
    // Of use only while the window is open, so tests copy the caption into a local string within a
    // step.
    std::string caption() const { return win::windowText(program.navigation.window); }

    Program program;
};

TEST_F(ViewWindowTest, AHeldLeftButtonStepsTheDistanceOncePerTurnAndAReleaseReversesIt)
{
    program.view.distance = 100;
    std::vector<double> seen;
    std::vector<int> waits;
    // A step runs before the navigation of its turn, so the record shows the distance left by the
    // turn before: the press is recorded with 100, and 110 appears one turn later.
    auto record = [&] {
        seen.push_back(program.view.distance);
        waits.push_back(win::refreshWaits(app));
    };
    turn([&] { press(win::MouseButton::Left); record(); });
    turn(record);
    turn(record);
    // The turn of the release takes no step, which is why 133.1 is recorded twice. The next press
    // then multiplies by 0.9.
    turn([&] { release(win::MouseButton::Left); record(); });
    turn([&] { press(win::MouseButton::Left); record(); });
    std::string lastCaption;
    turn([&] {
        record();
        lastCaption = caption();
        win::requestClose(program.navigation.window);
    });

    // Blocks until the last queued step closes the window. The steps capture locals by reference,
    // which works because those locals outlive this call.
    enterView(program, nullptr);

    ASSERT_EQ(seen.size(), 6u);
    const double expected[] = {100, 110, 121, 133.1, 133.1, 119.79};
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_DOUBLE_EQ(seen[i], expected[i]) << "before turn " << i + 1;
    EXPECT_EQ(lastCaption, "Left mouse button: Go ahead/back [vy=119.79]");
    EXPECT_EQ(program.navigation.window, nullptr);
    // Every turn, with its one step, waited for the screen's next refresh.
    for (std::size_t i = 1; i < waits.size(); ++i)
        EXPECT_EQ(waits[i] - waits[i - 1], 1) << "turn " << i + 1;
}

TEST_F(ViewWindowTest, EscapeLeavesTheViewAsItsCloseDoes)
{
    bool open = false;
    turn([&] {
        open = program.navigation.window != nullptr;
        win::sendKey(program.navigation.window, win::key::escape);
    });
    enterView(program, nullptr);
    EXPECT_TRUE(open);
    EXPECT_EQ(program.navigation.window, nullptr);
    // The step that sent the key must have been used up; a leftover one would mean the loop ended
    // before reaching it.
    EXPECT_FALSE(win::idleStepsPending(app));
}

TEST_F(ViewWindowTest, TheWindowCoversTheScreenWhileThePanelIsDisabled)
{
    win::WindowSpec panelSpec;
    panelSpec.caption = "Kuvix!";
    panelSpec.rect = {10, 10, 300, 200};
    // Stands in for the control panel that opens the view. enterView gets it as a second argument,
    // disables it for the length of the visit and enables it again before returning; the other
    // tests pass nullptr.
    win::Window* panel = win::createWindow(app, panelSpec);
    const win::Size screen = win::screenSize(app);

    turn([&] {
        win::Window* window = program.navigation.window;
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(win::windowRect(window), (win::Rect{0, 0, screen.width, screen.height}));
        EXPECT_EQ(caption(), "Mouse buttons: Left \"do\", right \"select\".");
        EXPECT_FALSE(win::isWindowEnabled(panel));
        // The buffer is sized by the client area and not by the window rectangle checked above,
        // and the stored width and height must agree with it.
        const win::Size client = win::clientSize(window);
        EXPECT_EQ(program.navigation.buffer.width(), client.width);
        EXPECT_EQ(program.navigation.buffer.height(), client.height);
        EXPECT_EQ(program.navigation.bufferWidth, client.width);
        EXPECT_EQ(program.navigation.bufferHeight, client.height);
    });
    closeView();
    enterView(program, panel);
    EXPECT_TRUE(win::isWindowEnabled(panel));
    EXPECT_EQ(program.navigation.buffer.width(), 0) << "the buffer lives as long as the window";
}

TEST_F(ViewWindowTest, EveryTurnDrawsAWholeFrameIntoTheBufferAndShowsItInTheWindow)
{
    program.settings.optionFlags |= option::stereo;
    int leftEyePixels = 0;
    int rightEyePixels = 0;
    bool frameShown = false;
    // An empty step lets the loop draw one complete frame, so that the next step has something to
    // inspect.
    turn([] {});
    turn([&] {
        EXPECT_EQ(program.view.eyeAngle, stereoEyeAngle);
        const gdi::RasterCanvas& buffer = program.navigation.buffer;
        const gdi::RasterCanvas& surface = win::windowCanvas(program.navigation.window);
        // Sizes are compared first, so the pixel loop reads both canvases only when every
        // coordinate exists in each. The outer loop condition ends the scan after the first
        // differing pixel, since the break leaves just the inner loop.
        frameShown = buffer.width() == surface.width() && buffer.height() == surface.height();
        for (int y = 0; frameShown && y < buffer.height(); ++y) {
            for (int x = 0; x < buffer.width(); ++x) {
                if (buffer.pixel(x, y) != surface.pixel(x, y)) {
                    frameShown = false;
                    break;
                }
                const gdi::Colour colour = buffer.colourAt(x, y);
                // Accepts the left colour of either colour pair, and below it a dark green or a
                // dark blue for the right eye, so the counts do not depend on which pair is in
                // use.
                leftEyePixels += colour == program.settings.redBlueOnBlack.left ||
                                 colour == program.settings.redGreenOnBlack.left;
                rightEyePixels += colour == gdi::Colour{0, 64, 0} || colour == gdi::Colour{0, 0, 64};
            }
        }
        win::requestClose(program.navigation.window);
    });
    enterView(program, nullptr);
    EXPECT_TRUE(frameShown) << "the window shows the buffer's last frame";
    EXPECT_GT(leftEyePixels, 50) << "the left eye's picture is drawn";
    EXPECT_GT(rightEyePixels, 50) << "and the right eye's";
}

TEST_F(ViewWindowTest, MatchingSavedViewsAreAppliedAndMoveTheCursor)
{
    program.scene.findKeyword = "Tisch";
    // Both lines match the keyword. The second wins, so the cursor must go to the middle
    // thousandths, 500,500, and not to the 0,0 of the first line.
    program.scene.presets = {"Tisch,1,200,3,10,20,30,5,0,100,0,0", "Tischlampe,2,300,4,40,50,60,6,0,110,500,500"};
    const win::Size screen = win::screenSize(app);
    // A position off the screen, so a step that did not run cannot pass for a cursor at the
    // origin.
    win::Point cursorAtOpen{-1, -1};
    double betaInLoop = -1;
    turn([&] {
        cursorAtOpen = win::getCursorPos(app);
        // Beta is the angle the mouse does not turn, so inside the loop it still shows the value
        // converted from the saved degrees.
        betaInLoop = program.view.beta;
        win::requestClose(program.navigation.window);
    });
    enterView(program, nullptr);

    EXPECT_EQ(cursorAtOpen.x, int(screen.width * 500.0 / 1000 + 2));
    EXPECT_EQ(cursorAtOpen.y, int((screen.height - 21) * 500.0 / 1000 + 21));
    EXPECT_EQ(program.view.distance, 300);
    EXPECT_EQ(program.view.betaDeg, 50);
    EXPECT_DOUBLE_EQ(betaInLoop, radiansFromDegrees(50)) << "the loop starts from the saved angles";
    EXPECT_EQ(program.view.focalLength, 110);
}

// A desktop that keeps the pointer where it is (Wayland): the saved view is applied all
// the same, and the caption says once per run that its mouse position is not set.
TEST_F(ViewWindowTest, WhereThePointerCannotBeMovedTheCaptionSaysSoOnce)
{
    win::fixPointer(app);
    win::setCursorPos(app, 7, 9); // refused as well, so the cursor stays at the start
    program.scene.findKeyword = "Tisch";
    program.scene.presets = {"Tischlampe,2,300,4,40,50,60,6,0,110,500,500"};
    std::vector<std::string> captions;
    win::Point cursorAtOpen{-1, -1};
    auto look = [&] {
        captions.push_back(caption());
        cursorAtOpen = win::getCursorPos(app);
        win::requestClose(program.navigation.window);
    };
    turn(look);
    enterView(program, nullptr);
    // The same step is queued again for a second visit. The note has been shown by then, so the
    // caption returns to the usual hint although the pointer is still fixed.
    turn(look);
    enterView(program, nullptr);

    ASSERT_EQ(captions.size(), 2u);
    EXPECT_EQ(captions[0], "This desktop does not let a program move the pointer: the saved view's mouse position is not set.");
    EXPECT_EQ(captions[1], "Mouse buttons: Left \"do\", right \"select\".") << "said once per run";
    EXPECT_EQ(cursorAtOpen, (win::Point{0, 0}));
    EXPECT_EQ(program.view.distance, 300) << "the rest of the saved view is applied";
}

TEST_F(ViewWindowTest, TheMousePositionTurnsTheObjectOnEveryTurn)
{
    double gammaAtLeftEdge = -1;
    double gammaAtRightEdge = -1;
    turn([&] {
        // Cursor positions are in screen coordinates while the angles use client coordinates, so
        // the target is converted. At client x = 0 gamma is a full turn.
        const win::Point origin = win::clientToScreen(program.navigation.window, {0, 0});
        win::setCursorPos(app, origin.x, origin.y + 10);
    });
    turn([&] {
        // Reads the gamma that came from the position set one turn earlier, and only then moves
        // the cursor on to the other edge.
        gammaAtLeftEdge = program.view.gamma;
        const win::Size client = win::clientSize(program.navigation.window);
        const win::Point edge = win::clientToScreen(program.navigation.window, {client.width, 10});
        win::setCursorPos(app, edge.x, edge.y);
    });
    turn([&] {
        gammaAtRightEdge = program.view.gamma;
        win::requestClose(program.navigation.window);
    });
    enterView(program, nullptr);
    EXPECT_DOUBLE_EQ(gammaAtLeftEdge, twoPi);
    // The cursor is kept on the screen, so the right edge may be one pixel short of W.
    EXPECT_NEAR(gammaAtRightEdge, 0, twoPi / 500);
}

TEST_F(ViewWindowTest, ThePopUpChoosesTheFunctionAndPrintOrSaveOpensTheDialogAtOnce)
{
    // The answers are used in order, one for each pop-up: entry 2 is up/down, entry 5 is print or
    // save, and nullopt closes the menu without a choice.
    ui.answerPopupMenu(2).answerPopupMenu(5).answerPopupMenu(std::nullopt);
    turn([&] { win::sendMouse(program.navigation.window, win::MessageKind::RightButtonUp, {100, 100}); });
    std::string afterFirstChoice;
    turn([&] {
        afterFirstChoice = caption();
        // The choice takes effect while the message is handled, so by the next turn both the
        // caption and the function have changed. The caption has no value yet because no step has
        // been taken.
        EXPECT_EQ(program.navigation.navFunction, navigation::shiftY);
        win::sendMouse(program.navigation.window, win::MessageKind::RightButtonUp, {100, 100});
    });
    // The dialog's own loop takes the next step.
    turn([&] {
        ASSERT_NE(program.navigation.dialogWindow, nullptr);
        EXPECT_EQ(program.navigation.navFunction, navigation::viewDialog);
        EXPECT_EQ(win::windowText(program.navigation.dialogWindow), "View");
        // The dialog is modal: the view window stays disabled until the dialog is gone, and the
        // following step checks that it is enabled again.
        EXPECT_FALSE(win::isWindowEnabled(program.navigation.window));
        win::clickControl(program.navigation.dialogWindow, viewDialogControl::cancel);
    });
    std::string afterDialog;
    turn([&] {
        afterDialog = caption();
        EXPECT_EQ(program.navigation.dialogWindow, nullptr);
        EXPECT_TRUE(win::isWindowEnabled(program.navigation.window));
        // Leaving the dialog puts the function back to distance and not to the up/down function
        // chosen before it.
        EXPECT_EQ(program.navigation.navFunction, navigation::distance);
        win::sendMouse(program.navigation.window, win::MessageKind::RightButtonUp, {100, 100});
    });
    std::string afterNoChoice;
    turn([&] {
        afterNoChoice = caption();
        win::requestClose(program.navigation.window);
    });
    enterView(program, nullptr);

    EXPECT_EQ(afterFirstChoice, "Left mouse button: Up/Down");
    EXPECT_EQ(afterDialog, "Left mouse button: Go ahead/back");
    EXPECT_EQ(afterNoChoice, "Left mouse button: Go ahead/back") << "no choice keeps the function";
    EXPECT_EQ(program.navigation.navFunction, navigation::distance);
    ASSERT_FALSE(ui.shown().empty());
    EXPECT_EQ(ui.shown().front().kind, win::ShownDialog::Kind::PopupMenu);
    EXPECT_EQ(ui.shown().front().text, "Go ahead/back|Left/Right|Up/Down|Turn beta+/-|"
                                       "Increase/decrease spatial impression|Print or save view");
    // All three answers must have been used, which proves that each right click opened its pop-up.
    EXPECT_TRUE(ui.scriptFinished());
}

TEST_F(ViewWindowTest, AViewSavedFromTheWindowStoresTheMousePositionItsAnglesCameFrom)
{
    const std::filesystem::path file =
        std::filesystem::path(::testing::TempDir()) / ("kuvix-view-window-saved-" + std::to_string(::getpid()) + ".3dl");
    {
        std::ofstream out(file, std::ios::binary);
        out << "BEGINOBJECT,A\r\nBEGINPLOT\r\na,0,0,0\r\nb,1,0,0\r\nENDPLOT\r\nBEGINLINE\r\nk,2,1,2\r\nENDLINE\r\nENDOBJECT";
    }
    program.settings.currentFileName = file.string();
    // The pop-up answer opens the dialog, and the input box answer becomes the name of the saved
    // line, which the search below relies on.
    ui.answerPopupMenu(5).answerInputBox("Blick");
    win::Size client;
    turn([&] {
        client = win::clientSize(program.navigation.window);
        // Two different fractions, three quarters across and a third down, so that swapped axes
        // would be noticed.
        const win::Point at = win::clientToScreen(program.navigation.window, {client.width * 3 / 4, client.height / 3});
        win::setCursorPos(app, at.x, at.y);
    });
    turn([] {}); // a frame drawn with the angles of that position
    // The release that opens the pop-up arrives with the cursor somewhere else.
    turn([&] { win::sendMouse(program.navigation.window, win::MessageKind::RightButtonUp, {10, 10}); });
    // Saving leaves the dialog open, so a further step has to cancel it before the view window can
    // be closed.
    turn([&] { win::clickControl(program.navigation.dialogWindow, viewDialogControl::saveView); });
    turn([&] { win::clickControl(program.navigation.dialogWindow, viewDialogControl::cancel); });
    closeView();
    enterView(program, nullptr);

    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Removed before the first assertion, because a failing ASSERT returns at once and would leave
    // the file behind.
    std::filesystem::remove(file);
    const std::size_t start = text.find("Blick,");
    ASSERT_NE(start, std::string::npos) << text;
    std::vector<std::string> fields;
    std::string field;
    // Splits the saved line at its commas up to the CR. The last field has no comma after it, so
    // it is added after the loop, which makes twelve fields with the name as field 0.
    for (std::size_t at = start; at < text.size() && text[at] != '\r'; ++at) {
        if (text[at] == ',') {
            fields.push_back(field);
            field.clear();
        } else {
            field += text[at];
        }
    }
    fields.push_back(field);
    ASSERT_EQ(fields.size(), 12u) << text;
    // Fields 10 and 11 are the mouse in thousandths, truncated as the writer does it. With a
    // client width of 640 the cursor is at 480, which gives 750.
    EXPECT_EQ(fields[10], std::to_string(int(1000.0 / client.width * (client.width * 3 / 4))));
    EXPECT_EQ(fields[11], std::to_string(int(1000.0 / client.height * (client.height / 3))));
    // Gamma in degrees is 360 * (W - x) / W. At 480 of 640 that is 90, which belongs to the 750 in
    // field 10; angles and mouse from different positions would not fit together.
    EXPECT_NEAR(std::stod(fields[6]), 360.0 * (client.width - client.width * 3 / 4) / client.width, 1e-9)
        << "the third angle is the gamma of the same position";
    EXPECT_NEAR(std::stod(fields[4]), 360.0 * (client.height - client.height / 3) / client.height, 1e-9);
    EXPECT_TRUE(ui.scriptFinished());
}

TEST_F(ViewWindowTest, DirectionsPersistFromOneVisitToTheNext)
{
    program.view.distance = 100;
    turn([&] { press(win::MouseButton::Left); });
    turn([&] { release(win::MouseButton::Left); });
    closeView();
    enterView(program, nullptr);
    // One step of 1.1 was taken in the first visit. The release that followed turned the direction
    // of distance, and that bit stays in program.navigation when the window closes.
    EXPECT_DOUBLE_EQ(program.view.distance, 110);

    program.navigation.navFunction = navigation::beta; // reset to function 0 on entry
    turn([&] { press(win::MouseButton::Left); });
    turn([&] { release(win::MouseButton::Left); });
    closeView();
    enterView(program, nullptr);
    // 110 times 0.9 is 99. The distance changing at all also shows that entry replaced the beta
    // function set just before.
    EXPECT_DOUBLE_EQ(program.view.distance, 99) << "the second visit continues in the reversed direction";
}

TEST_F(ViewWindowTest, OnlyTheLeftButtonAloneSteps)
{
    program.view.distance = 100;
    turn([&] {
        press(win::MouseButton::Left);
        press(win::MouseButton::Middle);
    });
    // With the middle button up again, the left one is down alone and the step of this turn takes
    // 100 to 110.
    turn([&] { release(win::MouseButton::Middle); });
    turn([&] { release(win::MouseButton::Left); });
    closeView();
    enterView(program, nullptr);
    // Turn 1 with two buttons does nothing; turn 2 steps; turn 3 releases.
    EXPECT_DOUBLE_EQ(program.view.distance, 110);
}

} // namespace
} // namespace kuvix::viewer
