// The navigation functions of the view window and the preview: steps, limits, direction
// flags that persist across presses, captions, and the angles that follow the mouse.
#include "viewer/navigation.h"

#include "core/model/view_params.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace kuvix::viewer {
namespace {

// Checks how a held button steps the view, how a release turns the direction, and how the mouse
// position becomes two angles. Navigator bundles the flags, view, window kind and client size that
// the free functions work on, so hold() stands for one turn with the button down and release() for
// one turn without it. A step picks its value by the function number and its direction by a bit in
// the state, then returns the caption to show, or nullopt when the caption stays. Texts must be
// set before stepping, which both constructors do for English.
struct Navigator {
    NavigationState state;
    ViewParams view;
    NavigationWindow window = NavigationWindow::View;
    Language language = Language::English;
    int width = 640;
    int height = 480;

    Navigator() { setNavigationTexts(state, language); }
    explicit Navigator(std::uint8_t function, NavigationWindow where = NavigationWindow::View)
        : window(where)
    {
        setNavigationTexts(state, language);
        state.navFunction = function;
    }

    std::optional<std::string> hold() { return stepNavigation(state, view, width, height, window, language); }
    void release() { releaseNavigation(state); }
};

TEST(ViewNavigation, DistanceGrowsWhileHeldAndShrinksAfterARelease)
{
    Navigator nav(navigation::distance);
    nav.view.distance = 100;
    // The first direction multiplies by 1.1, the reverse one by 0.9, so the way back does not
    // retrace the way out: 133.1 becomes 119.79, not 121.
    const double expected[] = {110, 121, 133.1};
    std::optional<std::string> caption;
    for (double distance : expected) {
        caption = nav.hold();
        EXPECT_DOUBLE_EQ(nav.view.distance, distance);
    }
    EXPECT_EQ(caption, "Left mouse button: Go ahead/back [vy=133.1]");

    nav.release(); // an idle turn between two presses reverses the direction
    nav.release(); // further idle turns change nothing
    caption = nav.hold();
    EXPECT_DOUBLE_EQ(nav.view.distance, 119.79);
    EXPECT_EQ(caption, "Left mouse button: Go ahead/back [vy=119.79]");

    // Bit 0 holds the reversed direction, bit 1 the press; the next release clears the
    // press and turns the direction back.
    EXPECT_EQ(nav.state.navFlags & 0x3, 0x3);
    nav.release();
    EXPECT_EQ(nav.state.navFlags & 0x3, 0x0);
}

TEST(ViewNavigation, DistanceIsHeldBelowItsUpperLimit)
{
    Navigator nav(navigation::distance);
    // One step would give 1.045e99, so the result is cut to the limit instead of being refused.
    nav.view.distance = 0.95e99;
    nav.hold();
    EXPECT_EQ(nav.view.distance, 1e99);
}

TEST(ViewNavigation, ShiftsMoveByAHundredthOfTheDistanceWithinTheClientSize)
{
    struct Case {
        std::uint8_t function;
        bool reverse;
        double start;
        double expected;
    };
    // A 640 x 480 client area, distance 350: one step is 3.5.
    const Case cases[] = {
        {navigation::shiftX, false, 0, 3.5},
        {navigation::shiftX, true, 0, -3.5},
        {navigation::shiftX, false, 638, 640},
        {navigation::shiftX, true, -638, -640},
        {navigation::shiftY, false, 478, 480},
        {navigation::shiftY, true, -478, -480},
        {navigation::shiftY, false, 600, 480}, // a saved view beyond the limit is pulled back
    };
    // The step is a hundredth of the distance, and the result is then limited to plus or minus the
    // width for shiftX and the height for shiftY. From 638 a step gives 641.5, cut to 640; from
    // 600 the Y shift would reach 603.5 and comes back to 480.
    for (const Case& c : cases) {
        Navigator nav(c.function);
        nav.view.distance = 350;
        // A reference, so that writing the start value and reading the result both reach the field
        // inside nav.view.
        double& shift = c.function == navigation::shiftX ? nav.view.shiftX : nav.view.shiftY;
        shift = c.start;
        // The direction bit of a function is 1 shifted left by its number. Setting it here starts
        // the case reversed without a press and release first.
        if (c.reverse)
            nav.state.navFlags = std::uint16_t(1u << c.function);
        EXPECT_EQ(nav.hold(), std::nullopt) << "the shifts keep the caption";
        EXPECT_DOUBLE_EQ(shift, c.expected) << "function " << int(c.function) << " from " << c.start
                                            << (c.reverse ? " reverse" : " first direction");
    }
}

// Beta moves by 0.0349 radians, about two degrees, and is brought back by one full turn when it
// leaves the range from 0 to twoPi. Going down from 0.01 gives -0.0249, which becomes 6.2583.
TEST(ViewNavigation, BetaWrapsRoundAFullTurn)
{
    struct Case {
        bool reverse;
        double start;
        double expected;
    };
    const Case cases[] = {
        {false, 1.0, 1.0349},
        {false, twoPi - 0.01, twoPi - 0.01 + 0.0349 - twoPi},
        {true, 0.01, 0.01 - 0.0349 + twoPi},
        {true, 0.0349, 0.0}, // exactly zero is not negative: it stays
    };
    for (const Case& c : cases) {
        Navigator nav(navigation::beta);
        nav.view.beta = c.start;
        if (c.reverse)
            nav.state.navFlags = 1u << navigation::beta;
        nav.hold();
        EXPECT_NEAR(nav.view.beta, c.expected, 1e-12) << "from " << c.start;
        EXPECT_GE(nav.view.beta, 0);
        EXPECT_LE(nav.view.beta, twoPi);
    }
    Navigator nav(navigation::beta);
    nav.view.beta = 0.01;
    nav.state.navFlags = 1u << navigation::beta;
    nav.hold();
    EXPECT_NEAR(nav.view.beta, 6.2583, 1e-4);

    Navigator degrees(navigation::beta);
    // Starting one step short of a quarter turn makes the step land on pi / 2, so the caption must
    // show degrees although the view holds radians.
    degrees.view.beta = 3.141592653589793 / 2 - 0.0349;
    EXPECT_EQ(degrees.hold(), "Left mouse button: Turn beta+/- [beta=90]");
}

// The first direction multiplies by 1.1 and cannot leave zero. The reverse direction has a floor
// of 0.000001, which lifts a mono view to a tiny angle; from there the first direction can grow
// it. The caption writes that floor in plain decimals, not with an exponent.
TEST(ViewNavigation, EyeAngleFromMonoStartsOnlyInTheReverseDirection)
{
    Navigator nav(navigation::eyeAngle);
    nav.view.eyeAngle = 0;
    nav.hold();
    EXPECT_EQ(nav.view.eyeAngle, 0) << "1.1 times nothing is nothing";
    nav.release();
    const auto caption = nav.hold();
    EXPECT_EQ(nav.view.eyeAngle, 0.000001);
    EXPECT_EQ(caption, "Left mouse button: Increase/decrease spatial impression [va=0.000001]");

    Navigator upper(navigation::eyeAngle);
    // 0.19 times 1.1 is 0.209, above the upper limit of 0.2.
    upper.view.eyeAngle = 0.19;
    upper.hold();
    EXPECT_EQ(upper.view.eyeAngle, 0.2);
}

TEST(ViewNavigation, CaptionsAreInTheLanguageOfTheMoment)
{
    Navigator nav(navigation::distance);
    nav.language = Language::German;
    // The constructor has already filled the state with English texts, so changing the language
    // member alone would leave the menu list in English.
    setNavigationTexts(nav.state, Language::German);
    nav.view.distance = 100;
    EXPECT_EQ(nav.hold(), "Linke Maustaste: Entfernen/Nähern [vy=110]");
    EXPECT_EQ(nav.state.menuList, "Entfernen/Nähern|Links/Rechts|Oben/Unten|Drehen Beta+/-|"
                                  "Räumlichkeit erhöhen/senken|Ansicht drucken oder speichern");
    nav.state.navFunction = navigation::shiftY;
    // Without a step the caption carries no value in brackets. The view window puts the mouse
    // button in front of the function's name; the preview shows the bare name.
    EXPECT_EQ(navigationCaption(nav.state, NavigationWindow::View, Language::German), "Linke Maustaste: Oben/Unten");
    EXPECT_EQ(navigationCaption(nav.state, NavigationWindow::Preview, Language::German), "Oben/Unten");
}

TEST(ViewNavigation, ThePopUpChoiceSetsTheFunctionAndNoChoiceKeepsIt)
{
    NavigationState state;
    chooseNavigation(state, 3);
    EXPECT_EQ(state.navFunction, navigation::beta);
    // The menu has six entries, 0 to 5. Both -1 and 6 fall outside and must leave the earlier
    // choice in place.
    chooseNavigation(state, -1);
    EXPECT_EQ(state.navFunction, navigation::beta);
    chooseNavigation(state, 6);
    EXPECT_EQ(state.navFunction, navigation::beta);
}

TEST(ViewNavigation, EachFunctionKeepsItsOwnDirection)
{
    Navigator nav(navigation::distance);
    nav.hold();
    nav.release(); // distance now reversed
    // The function changes after the release, so the reversal stays with the distance bit. No
    // release follows the shiftX step either, so the return to distance still finds it reversed:
    // 100 times 0.9 is 90.
    nav.state.navFunction = navigation::shiftX;
    nav.view.shiftX = 0;
    nav.hold();
    EXPECT_GT(nav.view.shiftX, 0) << "shiftX still runs in its first direction";
    nav.state.navFunction = navigation::distance;
    nav.view.distance = 100;
    nav.hold();
    EXPECT_DOUBLE_EQ(nav.view.distance, 90);
}

TEST(ViewNavigation, ThePreviewShowsNamesAndNeitherTunesStereoNorOpensTheDialog)
{
    Navigator distance(navigation::distance, NavigationWindow::Preview);
    distance.view.distance = 100;
    EXPECT_EQ(distance.hold(), "Go ahead/back");
    EXPECT_DOUBLE_EQ(distance.view.distance, 110);

    Navigator beta(navigation::beta, NavigationWindow::Preview);
    EXPECT_EQ(beta.hold(), "Turn beta+/-");

    Navigator stereo(navigation::eyeAngle, NavigationWindow::Preview);
    stereo.view.eyeAngle = 0.01;
    // Three presses with releases between them would cover both directions, so an unchanged angle
    // shows that neither one tunes it here.
    for (int turn = 0; turn < 3; ++turn) {
        EXPECT_EQ(stereo.hold(), "Preview");
        stereo.release();
    }
    EXPECT_EQ(stereo.view.eyeAngle, 0.01);

    Navigator dialog(navigation::viewDialog, NavigationWindow::Preview);
    // In the preview the dialog function falls back to distance during the step, while the caption
    // for that turn is the window's own title in the current language.
    dialog.language = Language::German;
    EXPECT_EQ(dialog.hold(), "Vorschau");
    EXPECT_EQ(dialog.state.navFunction, navigation::distance);

    Navigator view(navigation::viewDialog, NavigationWindow::View);
    EXPECT_EQ(view.hold(), std::nullopt);
    EXPECT_EQ(view.state.navFunction, navigation::viewDialog) << "the view window opens its dialog from the pop-up";
}

TEST(ViewNavigation, TheMouseTurnsTheObjectAboutTwoAxes)
{
    struct Case {
        NavigationWindow window;
        int x, y;
        double gamma, alpha;
    };
    // Gamma is twoPi * (W - x) / W in both windows. Alpha runs the same way from the top in the
    // view window but as twoPi * y / H in the preview: at y = 120 of 480 that is three quarters of
    // a turn against one quarter.
    const Case cases[] = {
        {NavigationWindow::View, 0, 0, twoPi, twoPi},
        {NavigationWindow::View, 640, 480, 0, 0},
        {NavigationWindow::View, 320, 120, twoPi / 2, twoPi * 0.75},
        {NavigationWindow::Preview, 0, 0, twoPi, 0},
        {NavigationWindow::Preview, 320, 120, twoPi / 2, twoPi * 0.25},
    };
    for (const Case& c : cases) {
        ViewParams view;
        setMouseAngles(view, c.x, c.y, 640, 480, c.window);
        EXPECT_DOUBLE_EQ(view.gamma, c.gamma) << c.x << "," << c.y;
        EXPECT_DOUBLE_EQ(view.alpha, c.alpha) << c.x << "," << c.y;
    }
}

} // namespace
} // namespace kuvix::viewer
