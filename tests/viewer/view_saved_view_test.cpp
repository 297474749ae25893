// Saved views as text: applying the matching lines of the OPTIONS block, building the
// line for the current view, and putting it into a file's text.
#include "core/text/saved_view.h"

#include "core/model/scene.h"
#include "core/model/view_params.h"
#include "viewer/navigation.h"

#include <gtest/gtest.h>

#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace kuvix::gdi {
// Checks the text form of a saved view in both directions: lines picked by keyword are read into a
// view and a cursor position, and a view with its mouse position is written as a line and inserted
// into a file's chunks. A line holds the name, shiftX, distance, shiftY, three angles in degrees,
// object size, penetration depth, focal length and two mouse values in thousandths. Reading fills
// the degree fields, while writing takes the radian angles. PrintTo sits in the namespace of Point
// so that GoogleTest finds it by argument-dependent lookup and prints points readably when a
// comparison fails.
void PrintTo(const Point& point, std::ostream* out) { *out << "(" << point.x << ", " << point.y << ")"; }
} // namespace kuvix::gdi

namespace kuvix::viewer {
namespace {

using std::numbers::pi;

Scene sceneWithViews(std::string keyword, std::vector<std::string> presets)
{
    Scene scene;
    scene.findKeyword = std::move(keyword);
    scene.presets = std::move(presets);
    return scene;
}

TEST(ViewSavedViews, AllMatchingLinesApplyInFileOrderAndTheLaterWins)
{
    // The keyword Tisch also matches the longer name Tischlampe, so two of the three lines apply
    // and the last one decides every field and the cursor.
    const Scene scene = sceneWithViews("Tisch", {
                                                    "Tisch,1,200,3,10,20,30,5,0.5,100,500,500",
                                                    "Haus,9,900,9,9,9,9,9,9,9,0,0",
                                                    "Tischlampe,2,300,4,40,50,60,6,0,110,250,750",
                                                });
    ViewParams view;
    const auto cursor = applySavedViews(scene, view, 640, 480);
    ASSERT_TRUE(cursor.has_value());
    EXPECT_EQ(view.shiftX, 2);
    EXPECT_EQ(view.distance, 300);
    EXPECT_EQ(view.shiftY, 4);
    EXPECT_EQ(view.alphaDeg, 40);
    EXPECT_EQ(view.betaDeg, 50);
    EXPECT_EQ(view.gammaDeg, 60);
    EXPECT_EQ(view.objectSize, 6);
    EXPECT_EQ(view.penetrationDepth, 0) << "the Tischlampe line overrides 0.5 of the Tisch line";
    EXPECT_EQ(view.focalLength, 110);
    EXPECT_EQ(*cursor, (gdi::Point{162, 365})); // 640 * 0.25 + 2, 459 * 0.75 + 21

    ViewParams onlyLamp;
    // The longer keyword no longer matches the plain Tisch line, so the match runs from keyword to
    // name and not the other way round.
    applySavedViews(sceneWithViews("Tischl", scene.presets), onlyLamp, 640, 480);
    EXPECT_EQ(onlyLamp.distance, 300);
}

TEST(ViewSavedViews, NoMatchOrNoKeywordLeavesTheViewAndTheCursor)
{
    const std::vector<std::string> presets{"Tisch,1,200,3,10,20,30,5,0,100,500,500"};
    // Three ways to find nothing: a different name, an empty keyword, which must not match every
    // line, and a difference in letter case alone.
    for (const char* keyword : {"Lampe", "", "tisch"}) {
        ViewParams view;
        view.distance = 123;
        EXPECT_EQ(applySavedViews(sceneWithViews(keyword, presets), view, 640, 480), std::nullopt) << keyword;
        EXPECT_EQ(view.distance, 123) << keyword;
    }
}

TEST(ViewSavedViews, TheCursorGoesToTheStoredThousandthsOfTheScreen)
{
    struct Case {
        const char* mouse; // the last two fields
        gdi::Point expected;
    };
    // x is width * thousandths / 1000 + 2, and y is (height - 21) * thousandths / 1000 + 21, both
    // truncated. For 500,500 that gives 322 and 250.5, so 250. For 999.9 the value is first cut to
    // 999, and 641.36 becomes 641.
    const Case cases[] = {
        {"500,500", {322, 250}},
        {"0,0", {2, 21}},
        {"1000,1000", {642, 480}},
        {"-20,2000", {2, 480}},   // limited to 0..1000
        {"999.9,0.9", {641, 21}}, // rounded down before use
    };
    for (const Case& c : cases) {
        ViewParams view;
        const std::string line = std::string("V,0,350,-1,0,0,0,10,0,100,") + c.mouse;
        EXPECT_EQ(applySavedView(line, view, 640, 480), c.expected) << line;
    }
}

TEST(ViewSavedViews, AShortLineRepeatsItsLastValueForTheMissingFields)
{
    ViewParams view;
    // The last value present, 250, fills every later field including the mouse: 640 * 0.25 + 2 is
    // 162, and 459 * 0.25 + 21 is 135.75, cut to 135.
    const gdi::Point cursor = applySavedView("Kurz,1,250", view, 640, 480);
    EXPECT_EQ(view.shiftX, 1);
    EXPECT_EQ(view.distance, 250);
    EXPECT_EQ(view.shiftY, 250);
    EXPECT_EQ(view.focalLength, 250);
    EXPECT_EQ(cursor, (gdi::Point{162, 135})) << "the thousandths read 250 too";

    ViewParams lenient;
    applySavedView("L, 12abc,-3.5e1,,x", lenient, 640, 480);
    EXPECT_EQ(lenient.shiftX, 12) << "reading stops where the number does";
    EXPECT_EQ(lenient.distance, -35);
    EXPECT_EQ(lenient.shiftY, 0) << "an empty field reads as 0";
    EXPECT_EQ(lenient.alphaDeg, 0);

    // Beyond a double: no infinite view, which would be saved as "Inf".
    ViewParams far;
    // Both signs of overflow read as 0, and the field after them is still read normally.
    applySavedView("F,1e309,-1e309,5", far, 640, 480);
    EXPECT_EQ(far.shiftX, 0);
    EXPECT_EQ(far.distance, 0);
    EXPECT_EQ(far.shiftY, 5);
}

TEST(ViewSavedViews, TheLineHoldsTheDrawingAnglesAndTheMouseInThousandths)
{
    ViewParams view;
    view.shiftX = 1.5;
    view.distance = 350;
    view.shiftY = -1;
    view.alphaDeg = 11; // the degree fields are not what is drawn
    view.alpha = pi / 2;
    view.beta = pi;
    view.objectSize = 10;
    view.penetrationDepth = 0;
    view.focalLength = 100;
    // This call replaces the alpha set above as well as gamma: at y = 120 of 480 alpha becomes
    // three quarters of a turn, hence 270 in the line and not 90.
    setMouseAngles(view, 640, 120, 640, 480, NavigationWindow::View); // gamma 0 at the right edge

    EXPECT_EQ(savedViewLine("Haus;Dach", view, {640, 120}, 640, 480),
              "Haus;Dach,1.5,350,-1,270,180,0,10,0,100,1000,250\r\n");
    // Skipping a prefix of known length leaves the two mouse fields to compare. The view is
    // unchanged between the calls, so its angles do not follow the position passed in.
    EXPECT_EQ(savedViewLine("M", view, {320, 240}, 640, 480).substr(std::string("M,1.5,350,-1,270,180,0,10,0,100,").size()),
              "500,500\r\n");
    // 1000 / 640 * 1 is 1.56 and 1000 / 480 * 479 is 997.9; rounding would have given 2 and 998.
    EXPECT_EQ(savedViewLine("M", view, {1, 479}, 640, 480).substr(std::string("M,1.5,350,-1,270,180,0,10,0,100,").size()),
              "1,997\r\n")
        << "thousandths are truncated";
    // A comma inside the name would shift every later field of the line, so each one becomes a
    // semicolon.
    EXPECT_EQ(savedViewKeyword("Haus,Dach,First"), "Haus;Dach;First");
}

TEST(ViewSavedViews, ASavedLineAppliedAgainGivesTheViewThatWasSaved)
{
    ViewParams saved;
    saved.shiftX = -12.25;
    saved.distance = 1234.5678;
    saved.shiftY = 3;
    saved.alpha = 1.1;
    saved.beta = 0.2;
    saved.gamma = 5.9;
    saved.objectSize = 12;
    saved.penetrationDepth = 7;
    saved.focalLength = 90;
    std::string line = savedViewLine("Rund", saved, {320, 240}, 640, 480);
    line.resize(line.size() - 2); // the reader keeps lines without their CR LF

    ViewParams read;
    const gdi::Point cursor = applySavedView(line, read, 640, 480);
    // Shifts and distance must survive the text exactly. The angles also pass from radians to
    // degrees and back, so they are allowed a tiny rounding error.
    EXPECT_EQ(read.shiftX, saved.shiftX);
    EXPECT_EQ(read.distance, saved.distance);
    EXPECT_NEAR(read.alphaDeg * pi / 180, saved.alpha, 1e-13);
    EXPECT_NEAR(read.betaDeg * pi / 180, saved.beta, 1e-13);
    EXPECT_NEAR(read.gammaDeg * pi / 180, saved.gamma, 1e-13);
    EXPECT_EQ(read.penetrationDepth, 7);
    EXPECT_EQ(read.focalLength, 90);
    EXPECT_EQ(cursor, (gdi::Point{322, 250}));
}

TEST(ViewSavedViews, TheLineGoesBeforeTheFirstEndOptionsOrIntoANewBlockInFront)
{
    std::vector<std::string> plain{"BEGINOBJECT\r\nENDOBJECT\r"};
    // With no OPTIONS block the whole block is put in front of the first chunk. The second
    // insertion finds its ENDOPTIONS and goes after the earlier line, where it wins if both match
    // a keyword.
    insertSavedView(plain, "A,1\r\n");
    EXPECT_EQ(plain.front(), "OPTIONS\r\nA,1\r\nENDOPTIONS\r\nBEGINOBJECT\r\nENDOBJECT\r");
    insertSavedView(plain, "B,2\r\n");
    EXPECT_EQ(plain.front(), "OPTIONS\r\nA,1\r\nB,2\r\nENDOPTIONS\r\nBEGINOBJECT\r\nENDOBJECT\r");

    // A block that starts in the first chunk and ends in the second.
    std::vector<std::string> split{"OPTIONS\r\nFIND,A\r\n", "X,1\r\nENDOPTIONS\r\nBEGINOBJECT\r\n", "ENDOBJECT\r"};
    // The search must go past the first chunk, and the other chunks must stay as they were.
    insertSavedView(split, "Y,2\r\n");
    EXPECT_EQ(split[0], "OPTIONS\r\nFIND,A\r\n");
    EXPECT_EQ(split[1], "X,1\r\nY,2\r\nENDOPTIONS\r\nBEGINOBJECT\r\n");
    EXPECT_EQ(split[2], "ENDOBJECT\r");

    std::vector<std::string> empty;
    insertSavedView(empty, "C,3\r\n");
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_EQ(empty[0], "OPTIONS\r\nC,3\r\nENDOPTIONS\r\n");
}

} // namespace
} // namespace kuvix::viewer
