/*
 * Checks how the text fields, radio buttons and spin buttons of the pages change a Program or its
 * Settings, and how values are turned back into field text. The tests call the functions behind
 * the pages directly with control ids and strings, so no window is opened. Limits, rounding and
 * the choice between the two line colours are stated as tables or short sequences of edits.
 */
#include "viewer/page_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace kuvix;
using namespace kuvix::viewer;

namespace {

// The shifts are limited by the client size passed in: typing 1000 for shiftX ends at 588, and
// -1000 for shiftY at -404.
constexpr int clientWidth = 588;
constexpr int clientHeight = 404;

// What one keystroke in a field leaves in the value it edits.
struct FieldCase {
    int id;
    const char* text;
    // Reads the edited value back as a double, so that one table can cover both lengths and whole
    // colour parts.
    std::function<double(const Program&)> value;
    double expected;
};

double focal(const Program& p) { return p.view.focalLength; }
double size(const Program& p) { return p.view.objectSize; }
double shiftX(const Program& p) { return p.view.shiftX; }
double shiftY(const Program& p) { return p.view.shiftY; }
double distance(const Program& p) { return p.view.distance; }
double depth(const Program& p) { return p.view.penetrationDepth; }
// The line colour is read through currentLineColour, which goes by the background set in the
// settings, just as the field does when it writes.
double lineRed(const Program& p) { return currentLineColour(p.settings).red; }
double lineBlue(const Program& p) { return currentLineColour(p.settings).blue; }
double highlightGreen(const Program& p) { return p.settings.highlightColour.green; }

TEST(PageFields, applyTheirLimitsOnEveryKeystroke)
{
    // Text beyond a limit ends at the limit, not at the old value: "1e999" is too large for a
    // double and still gives 1e10, and "1e309" gives the largest double where no smaller limit
    // applies. Empty or unreadable text in the distance field gives 7. Colour parts lose their
    // fraction, so "12.9" becomes 12.
    const FieldCase cases[] = {
        {field::focalLength, "0", focal, 1e-10},
        {field::focalLength, "1e11", focal, 1e10},
        {field::focalLength, "250.5", focal, 250.5},
        {field::objectSize, "-3", size, 1e-10},
        {field::objectSize, "1e999", size, 1e10},
        {field::shiftX, "1000", shiftX, clientWidth},
        {field::shiftX, "-1000", shiftX, -clientWidth},
        {field::shiftX, "12.5", shiftX, 12.5},
        {field::shiftY, "-1000", shiftY, -clientHeight},
        {field::distance, "30000", distance, 25000},
        {field::distance, "", distance, 7},
        {field::distance, "abc", distance, 7},
        {field::distance, "350.25", distance, 350.25},
        {field::penetrationDepth, "-1", depth, 0},
        {field::penetrationDepth, "1e300", depth, 1e300},
        {field::penetrationDepth, "1e309", depth, std::numeric_limits<double>::max()},
        {field::lineRed, "300", lineRed, 255},
        {field::lineRed, "-5", lineRed, 0},
        {field::lineBlue, "12.9", lineBlue, 12},
        {field::highlightGreen, "77", highlightGreen, 77},
    };
    for (const FieldCase& c : cases) {
        // A new Program for each case keeps a value from an earlier line from making a later one
        // pass.
        Program program;
        // True means that the id belongs to a field. It is expected for unreadable text such as
        // "abc" too.
        EXPECT_TRUE(applyFieldText(program, c.id, c.text, clientWidth, clientHeight));
        EXPECT_EQ(c.value(program), c.expected) << "field " << c.id << " typed \"" << c.text << '"';
    }
}

TEST(PageFields, lineColourFollowsTheBackground)
{
    Program program;
    program.settings.optionFlags |= option::blackBackground;
    applyFieldText(program, field::lineGreen, "10", clientWidth, clientHeight);
    EXPECT_EQ(program.settings.lineColourOnBlack.green, 10);
    // The colour for the other background keeps its starting value; an edit reaches one of the two
    // colours, not both.
    EXPECT_EQ(program.settings.lineColourOnWhite.green, 0);

    program.settings.optionFlags &= ~option::blackBackground;
    applyFieldText(program, field::lineGreen, "20", clientWidth, clientHeight);
    // The 10 typed while the background was black must survive the edit made on white.
    EXPECT_EQ(program.settings.lineColourOnBlack.green, 10);
    EXPECT_EQ(program.settings.lineColourOnWhite.green, 20);
}

TEST(PageFields, findKeywordTakesTheTextAsItIs)
{
    Program program;
    EXPECT_TRUE(applyFieldText(program, field::findKeyword, " Tisch lampe", clientWidth, clientHeight));
    // The leading space and the space inside stay, as the keyword is neither trimmed nor read as a
    // number.
    EXPECT_EQ(program.scene.findKeyword, " Tisch lampe");
    // An id that belongs to no field is answered with false, which tells the caller that nothing
    // was applied.
    EXPECT_FALSE(applyFieldText(program, 207, "1", clientWidth, clientHeight));
}

TEST(PageRadios, eachPairSetsItsBitFromItsSetter)
{
    // The loop variable has to be a reference. The next checks compare addresses, so radioPairOf
    // must return an entry of this same table, and a copy here would never match.
    for (const RadioPair& pair : radioPairs()) {
        EXPECT_EQ(radioPairOf(pair.first), &pair);
        EXPECT_EQ(radioPairOf(pair.second), &pair);
        Settings settings;
        settings.optionFlags = 0x400; // a bit no page knows stays
        // The flag says whether the setter button is the chosen one: true sets the pair's bit,
        // false clears it, and the other bits stay as they were.
        applyRadio(settings, pair, true);
        EXPECT_EQ(settings.optionFlags, 0x400u | pair.bit) << "pair " << pair.first;
        applyRadio(settings, pair, false);
        EXPECT_EQ(settings.optionFlags, 0x400u) << "pair " << pair.first;
    }
    // Background and glasses are set by their second button, the others by their first.
    EXPECT_EQ(radioPairOf(421)->setter, 422);
    EXPECT_EQ(radioPairOf(424)->setter, 425);
    EXPECT_EQ(radioPairOf(418)->setter, 418);
    EXPECT_EQ(radioPairOf(442)->setter, 442);
    // An id outside the pairs gives a null pointer, so callers have to test the result before
    // using it.
    EXPECT_EQ(radioPairOf(420), nullptr);
}

TEST(SpinStep, wholeNumbersWithinTheSpinLimits)
{
    // The text is cut to its whole part towards zero, then moved by 1 and held within the spin's
    // limits. "-350.9" up gives -350 + 1 = -349, where rounding down would give -350. "300" down
    // gives 299 and is held at 255. Unreadable text counts as 0, so "abc" up gives 1.
    struct Case {
        int spin;
        const char* text;
        SpinDirection direction;
        const char* expected;
    } const cases[] = {
        {221, "350.9", SpinDirection::Up, "351"},
        {221, "-350.9", SpinDirection::Up, "-349"},
        {202, "100.5", SpinDirection::Up, "101"},
        {201, "1", SpinDirection::Down, "1"},
        {201, "1e12", SpinDirection::Up, "1000000000"},
        {205, "0", SpinDirection::Down, "0"},
        {203, "-1e12", SpinDirection::Down, "-1000000000"},
        {222, "0", SpinDirection::Down, "0"},
        {223, "255", SpinDirection::Up, "255"},
        {320, "abc", SpinDirection::Up, "1"},
        {322, "300", SpinDirection::Down, "255"},
    };
    for (const Case& c : cases) {
        const SpinTarget* target = spinTargetOf(c.spin);
        // The target is dereferenced on the next line, so an unknown spin id must end the test
        // here.
        ASSERT_NE(target, nullptr) << c.spin;
        EXPECT_EQ(spinStep(*target, c.direction, c.text), c.expected)
            << "spin " << c.spin << " on \"" << c.text << '"';
    }
    EXPECT_EQ(spinTargetOf(208), nullptr);
}

TEST(PageFill, shiftsAndDistanceShowTheirWholePartRoundedDown)
{
    Program program;
    // The values are chosen to tell rounding down from cutting off: -0.5 has to show as -1, where
    // cutting would show 0. This differs from spinStep, which cuts towards zero.
    program.view.shiftX = 2.7;
    program.view.shiftY = -0.5;
    program.view.distance = 350.9;
    // The focal length is shown with its fraction, unlike the shifts and the distance.
    program.view.focalLength = 100.5;
    // With this bit clear the line colour fields must show lineColourOnWhite, which is set just
    // below.
    program.settings.optionFlags &= ~option::blackBackground;
    program.settings.lineColourOnWhite = {1, 2, 3};
    const auto texts = pageFieldTexts(program.view, program.settings);
    auto textOf = [&](int id) {
        for (const auto& [field, text] : texts)
            if (field == id)
                return text;
        // A field absent from the list yields this text, which stands out in a failure message
        // more than an empty string would.
        return std::string("<none>");
    };
    EXPECT_EQ(textOf(field::shiftX), "2");
    EXPECT_EQ(textOf(field::shiftY), "-1");
    EXPECT_EQ(textOf(field::distance), "350");
    EXPECT_EQ(textOf(field::focalLength), "100.5");
    EXPECT_EQ(textOf(field::lineRed), "1");
    EXPECT_EQ(textOf(field::lineBlue), "3");
    // Not set by this test, so 128 is what a new Settings object holds.
    EXPECT_EQ(textOf(field::highlightRed), "128");
}

} // namespace
