/*
 * Works the pages of the panel through their controls and checks what reaches the settings, the
 * view and the scene. open() builds the start object and the panel directly, steps queued with
 * then() run inside runUntilClosed(), and the program's values are compared after that, as they
 * outlive the panel. Values that have to be in place when the panel is built are set before
 * open(); a later change in the program shows in the fields after panelRefresh(). Answers for
 * palettes and input boxes are scripted in the order in which the steps open them.
 */
#include "panel_fixture.h"

#include "core/model/scene.h"
#include "win/keys.h"
#include "viewer/control_panel.h"
#include "viewer/page_values.h"
#include "viewer/panel_layout.h"
#include "viewer/tune_glasses.h"

#include <algorithm>
#include <optional>

namespace kuvix::viewer::testing {
namespace {

// The panel over the start object, without the start-up's files.
class PanelPages : public PanelTest {
protected:
    // The object comes first, since the panel's fields are filled from the scene and the view.
    void open()
    {
        buildStartObject(program->scene, program->view, 640, 480);
        createPanel(*program);
        panelRefresh(*program);
        win::showWindow(panel(), win::ShowState::Normal);
    }
    // Takes the panel down with destroyPanel() where runToEnd() goes through the whole shut-down,
    // which writes the settings file.
    void runUntilClosed()
    {
        spine::runMainLoop(*kuvix);
        destroyPanel(*program);
    }
    // Empties the field first so that the new characters do not join the old text. The text then
    // arrives key by key, so typing 300 passes through 3 and 30.
    void retype(int id, std::string_view typed)
    {
        win::setControlText(panel(), id, "");
        win::typeText(panel(), id, typed);
    }
    bool visible(int id) const { return win::isControlVisible(panel(), id); }
};

// One control stands for each page: 216 for View, page 10; 319 for the mark page, page 11; 421 and
// 444 for the options page.
TEST_F(PanelPages, tabsShowTheirOwnPageOnly)
{
    open();
    EXPECT_EQ(program->panel.currentPage, 10);
    EXPECT_TRUE(visible(216));
    EXPECT_FALSE(visible(319));
    EXPECT_FALSE(visible(421));

    // Control number and visibility, in the order seen: four entries on the options page, two
    // after the change to the mark page, one after its tab was clicked again.
    std::vector<std::pair<int, bool>> seen;
    then([&] { win::clickControl(panel(), control::optionsTab); });
    then([&] {
        seen = {{216, visible(216)}, {319, visible(319)}, {421, visible(421)}, {444, visible(444)}};
        win::clickControl(panel(), control::markTab);
    });
    then([&] {
        seen.push_back({319, visible(319)});
        seen.push_back({444, visible(444)});
        // The selected tab again: nothing changes.
        win::clickControl(panel(), control::markTab);
    });
    then([&] { seen.push_back({319, visible(319)}); });
    thenQuit();
    runUntilClosed();
    const std::vector<std::pair<int, bool>> expected{{216, false}, {319, false}, {421, true}, {444, true},
                                                     {319, true},  {444, false}, {319, true}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(program->panel.currentPage, 11);
}

// A value beyond its limit is held at the limit in the program, while the field keeps what was
// typed until a refresh. 30000 stays in the field, the distance becomes 25000, and the refresh
// then shows 25000.
TEST_F(PanelPages, fieldsApplyEachKeystrokeWithTheirLimitsAndTheRefreshShowsTheResult)
{
    open();
    // Taken now, because it is the limit for the shift checked at the end, when the window no
    // longer exists.
    const int clientWidth = win::clientSize(panel()).width;
    std::string shownAfterTyping;
    std::string shownAfterRefresh;
    then([&] { retype(216, "30000"); });
    then([&] {
        shownAfterTyping = text(216);
        panelRefresh(*program);
    });
    // Three more limits: -99999 becomes minus the client width, 300 becomes 255 for a colour part,
    // and 12.7 loses its fraction and becomes 12.
    then([&] {
        shownAfterRefresh = text(216);
        retype(212, "-99999");
        retype(228, "300");
        retype(310, "12.7");
    });
    thenQuit();
    runUntilClosed();
    EXPECT_EQ(shownAfterTyping, "30000");
    EXPECT_EQ(shownAfterRefresh, "25000");
    EXPECT_EQ(program->view.distance, 25000);
    EXPECT_EQ(program->view.shiftX, -clientWidth);
    EXPECT_EQ(currentLineColour(program->settings).red, 255);
    EXPECT_EQ(program->settings.highlightColour.red, 12);
}

// The fields show the next whole number below: 2.7 gives 2 and -0.5 gives -1, where cutting off
// the fraction would give 0.
TEST_F(PanelPages, aRefreshShowsRoundedShiftsWithoutRoundingTheValues)
{
    open();
    program->view.shiftX = 2.7;
    program->view.shiftY = -0.5;
    panelRefresh(*program);
    EXPECT_EQ(text(212), "2");
    EXPECT_EQ(text(214), "-1");
    thenQuit();
    runUntilClosed();
    // The refresh puts text into fields that apply their content when typed in. The exact values
    // here show that this text is not taken back as input.
    EXPECT_EQ(program->view.shiftX, 2.7);
    EXPECT_EQ(program->view.shiftY, -0.5);
}

// A step starts from the whole number in the field: 350.9 counts as 350, and one step up makes
// 351, not 351.9.
TEST_F(PanelPages, spinButtonsStepTheWholeNumberAndTheFieldAppliesIt)
{
    open();
    program->view.distance = 350.9;
    panelRefresh(*program);
    then([&] { win::clickScrollArrow(panel(), 221, win::ScrollCode::LineUp); });
    then([&] { win::clickScrollArrow(panel(), 222, win::ScrollCode::LineDown); });
    // A step down from 0 stays at 0, the lower limit of a colour part.
    then([&] {
        win::setControlText(panel(), 228, "0");
        win::clickScrollArrow(panel(), 222, win::ScrollCode::LineDown);
    });
    thenQuit();
    runUntilClosed();
    EXPECT_EQ(program->view.distance, 351);
    EXPECT_EQ(currentLineColour(program->settings).red, 0);
}

// The clicks change four options away from their defaults; the last check shows that the bits of
// radii, planes and shading keep their values.
TEST_F(PanelPages, radioButtonsSwitchTheirOptionBits)
{
    open();
    EXPECT_TRUE(win::isChecked(panel(), 422)) << "black background by default";
    EXPECT_TRUE(win::isChecked(panel(), 419)) << "mono by default";
    then([&] { win::clickControl(panel(), control::optionsTab); });
    then([&] {
        win::clickControl(panel(), 421); // white
        win::clickControl(panel(), 418); // stereo on
        win::clickControl(panel(), 425); // red/blue
        win::clickControl(panel(), 443); // labels off
    });
    thenQuit();
    runUntilClosed();
    const std::uint32_t flags = program->settings.optionFlags;
    EXPECT_EQ(flags & option::blackBackground, 0u);
    EXPECT_NE(flags & option::stereo, 0u);
    EXPECT_NE(flags & option::redBlue, 0u);
    EXPECT_EQ(flags & option::labels, 0u);
    EXPECT_EQ(flags & (option::radii | option::planes | option::shading), option::radii | option::planes | option::shading);
}

// Three palettes are opened: the first choice is taken, the second is cancelled and changes
// nothing, the third sets the highlight colour on another page.
TEST_F(PanelPages, paletteReplacesTheColourOnlyWhenConfirmed)
{
    // Line colours are kept separately for white and black background. With this bit cleared,
    // control 233 edits the one for white, and the one for black keeps its default.
    program->settings.optionFlags &= ~option::blackBackground;
    open();
    ui.answerColour(gdi::Colour{1, 2, 3}).answerColour(std::nullopt).answerColour(gdi::Colour{9, 8, 7});
    then([&] { win::clickControl(panel(), 233); });
    then([&] { win::clickControl(panel(), 233); });
    // Control 315 is on the mark page, so that page has to be in front before the click.
    then([&] { win::clickControl(panel(), control::markTab); });
    then([&] { win::clickControl(panel(), 315); });
    thenQuit();
    runUntilClosed();
    EXPECT_EQ(program->settings.lineColourOnWhite, (gdi::Colour{1, 2, 3}));
    EXPECT_EQ(program->settings.lineColourOnBlack, (gdi::Colour{255, 255, 0}));
    EXPECT_EQ(program->settings.highlightColour, (gdi::Colour{9, 8, 7}));
    ASSERT_EQ(ui.shown().size(), 3u);
    EXPECT_EQ(ui.shown()[1].initialColour, (gdi::Colour{1, 2, 3})) << "the refresh after the first choice";
}

// Shading takes 0 as typed, while a text size of -4 is raised to 0.01.
TEST_F(PanelPages, inputBoxesSetShadingAsTypedAndTextSizeAtLeastAHundredth)
{
    program->settings.optionFlags |= option::german;
    open();
    ui.answerInputBox("0").answerInputBox("-4").answerInputBox("2.5");
    then([&] { win::clickControl(panel(), control::optionsTab); });
    then([&] { win::clickControl(panel(), 440); });
    then([&] { win::clickControl(panel(), 444); });
    // Both values are read before the next box opens, because its answer 2.5 replaces the text
    // size.
    then([&] {
        const double zeroShading = program->view.shadeFactor;
        const double negativeSize = program->view.textSizeFactor;
        EXPECT_EQ(zeroShading, 0);
        EXPECT_EQ(negativeSize, 0.01);
        win::clickControl(panel(), 444);
    });
    thenQuit();
    runUntilClosed();
    EXPECT_EQ(program->view.textSizeFactor, 2.5);
    ASSERT_EQ(ui.shown().size(), 3u);
    EXPECT_EQ(ui.shown()[0].title, "Schatten abstimmen");
    EXPECT_EQ(ui.shown()[0].initial, "300");
    EXPECT_EQ(ui.shown()[1].title, "Textgröße ändern");
    EXPECT_EQ(ui.shown()[1].initial, "1");
    // The third box starts from the size in force after the limit, not from the -4 that was typed.
    EXPECT_EQ(ui.shown()[2].initial, "0.01");
}

// A label is left out of the list if it occurs, with an @ after it, in what the list already has.
// So bein is covered by STANDARD/Tischbein, but STANDARD/Tisch is not, since bein follows it
// there.
TEST_F(PanelPages, theFindListOffersLabelsAndSavedViewKeywordsAndTheFieldSetsTheKeyword)
{
    open();
    Scene& scene = program->scene;
    scene.lineLabels.set(1, "STANDARD/Tischbein");
    scene.lineLabels.set(2, "STANDARD/Tisch");
    scene.lineLabels.set(3, "bein");
    // The keyword of a saved view is the part before its first comma. The second one repeats the
    // label STANDARD/Tisch, which is still listed once.
    scene.presets = {"Haus,0,350,-1,0,0,0,10,0,100,500,500", "STANDARD/Tisch,1,2"};
    scene.findKeyword = "Haus";
    panelRefresh(*program);
    const std::vector<std::string> list = win::comboStrings(panel(), field::findKeyword);
    EXPECT_NE(std::find(list.begin(), list.end(), "Haus"), list.end());
    EXPECT_EQ(std::count(list.begin(), list.end(), "STANDARD/Tisch"), 1);
    EXPECT_EQ(std::find(list.begin(), list.end(), "bein"), list.end()) << "bein@ occurs in Tischbein@";
    EXPECT_EQ(text(field::findKeyword), "Haus");
    then([&] { win::clickControl(panel(), control::markTab); });
    then([&] {
        win::setControlText(panel(), field::findKeyword, "");
        win::typeText(panel(), field::findKeyword, "Tisch");
    });
    thenQuit();
    runUntilClosed();
    EXPECT_EQ(program->scene.findKeyword, "Tisch");
}

// Of the three colours asked for, the first and the third are chosen and the second is cancelled,
// so the right colour on white keeps its default.
TEST_F(PanelPages, tuningEditsTheSetsOfTheGlassesChosenNow)
{
    open();
    // Red/green is chosen; switching to red/blue first makes the tuning edit the red/blue sets.
    ui.answerColour(gdi::Colour{10, 20, 30}).answerColour(std::nullopt).answerColour(gdi::Colour{40, 50, 60});
    std::string title;
    bool panelEnabledMeanwhile = true;
    then([&] { win::clickControl(panel(), control::optionsTab); });
    then([&] { win::clickControl(panel(), 425); });
    then([&] { win::clickControl(panel(), 401); });
    // Title and panel state are noted inside the step, as they hold only while the dialog is open.
    then([&] {
        title = win::windowText(program->panel.dialog);
        panelEnabledMeanwhile = win::isWindowEnabled(panel());
        win::clickControl(program->panel.dialog, tuning::whiteLeft);
    });
    then([&] { win::clickControl(program->panel.dialog, tuning::whiteRight); });
    then([&] { win::clickControl(program->panel.dialog, tuning::blackRight); });
    then([&] { win::requestClose(program->panel.dialog); });
    thenQuit();
    runUntilClosed();
    EXPECT_EQ(title, "Tune red/blue");
    EXPECT_FALSE(panelEnabledMeanwhile);
    // Freshly made settings give the defaults to compare with, so no colour numbers are repeated
    // here.
    const Settings defaults;
    EXPECT_EQ(program->settings.redBlueOnWhite.left, (gdi::Colour{10, 20, 30}));
    EXPECT_EQ(program->settings.redBlueOnWhite.right, defaults.redBlueOnWhite.right);
    EXPECT_EQ(program->settings.redBlueOnBlack.right, (gdi::Colour{40, 50, 60}));
    // The set for red/green is untouched, so the choice went to the glasses selected just before.
    EXPECT_EQ(program->settings.redGreenOnWhite.left, defaults.redGreenOnWhite.left);
    ASSERT_EQ(ui.shown().size(), 3u);
    EXPECT_EQ(ui.shown()[2].initialColour, defaults.redBlueOnBlack.right);
}

// Escape is Cancel in the panel's own dialogs: the information dialog and the tuning of the
// glasses end as their close does, and the panel takes input again.
TEST_F(PanelPages, escapeEndsTheDialogsOfThePanel)
{
    open();
    std::vector<std::string> seen;
    // Notes the title before sending the key, so that a failure below names the dialog it belongs
    // to.
    auto escape = [&] {
        seen.push_back(win::windowText(program->panel.dialog));
        win::sendKey(program->panel.dialog, win::key::escape);
    };
    auto closed = [&] {
        seen.push_back(program->panel.dialog == nullptr && win::isWindowEnabled(panel()) ? "closed" : "open");
    };
    then([&] { win::clickControl(panel(), control::info); });
    then(escape);
    // Calls closed() directly, so the state after the first dialog is noted before the same step
    // moves on to the options page.
    then([&] {
        closed();
        win::clickControl(panel(), control::optionsTab);
    });
    then([&] { win::clickControl(panel(), 401); });
    then(escape);
    then(closed);
    thenQuit();
    runUntilClosed();
    // Two titles and two states alternate, so the states are at index 1 and 3.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[1], "closed") << seen[0];
    EXPECT_EQ(seen[3], "closed") << seen[2];
}

} // namespace
} // namespace kuvix::viewer::testing
