/*
 * Checks both directions of editing a text label: splitting a point's label into the fields of a
 * dialog, and putting a newly built label back in front of the old remainder. Labels that are
 * incomplete or malformed are part of both.
 */
#include "editor/windowless/text_label_edit.h"

#include <gtest/gtest.h>

namespace kuvix::editor {
namespace {

TEST(TextLabelEdit, TheDialogShowsTheTextColourAndValueOfALabel)
{
    struct Case {
        const char* label;
        const char* text;
        gdi::Colour colour;
        ShownValue shown;
    };
    // The text is what follows the last slash, so "a/b" gives "b". A text of just "x", "z" or "n"
    // also selects the value to show. Of 300 the low 8 bits remain: 300 - 256 = 44.
    const Case cases[] = {
        {"[TEXT/1/2/3/old]rest", "old", {1, 2, 3}, ShownValue::None},
        {"[TEXT/255/0/0/x]", "x", {255, 0, 0}, ShownValue::SpatialX},
        {"[TEXT/0/0/0/n]", "n", {0, 0, 0}, ShownValue::PointNumber},
        {"[TEXT/300/red/7/a/b]", "b", {44, 0, 7}, ShownValue::None}, // low 8 bits; not a number: 0
        {"[TEXT/z]", "z", {0, 0, 0}, ShownValue::SpatialZ},          // missing fields: 0
        {"[TEXT/1/2/3/ab", "ab", {1, 2, 3}, ShownValue::None},       // no "]": to the end
        {"P7", "", {0, 0, 0}, ShownValue::None},
        {"", "", {0, 0, 0}, ShownValue::None},
    };
    for (const Case& c : cases) {
        const TextLabelFields fields = textLabelFields(c.label);
        EXPECT_EQ(fields.text, c.text) << c.label;
        EXPECT_EQ(fields.colour, c.colour) << c.label;
        EXPECT_EQ(fields.shown, c.shown) << c.label;
    }
    EXPECT_EQ(shownValueText(ShownValue::SpatialY), "y");
}

TEST(TextLabelEdit, OkPutsTheNewTextLabelInFrontOfWhatFollowsTheOldOne)
{
    const std::string label = buildTextLabel({255, 0, 0}, "x");
    EXPECT_EQ(label, "[TEXT/255/0/0/x]");
    struct Case {
        const char* before;
        const char* after;
    };
    // Only a label closed by "]" is replaced. An open one is kept whole behind the new label,
    // although the dialog does read its fields.
    const Case cases[] = {
        {"[TEXT/1/2/3/old]rest", "[TEXT/255/0/0/x]rest"},
        {"P7", "[TEXT/255/0/0/x]P7"},
        {"", "[TEXT/255/0/0/x]"},
        {"[TEXT/1/2/3/open", "[TEXT/255/0/0/x][TEXT/1/2/3/open"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(relabelled(c.before, label), c.after) << c.before;
}

} // namespace
} // namespace kuvix::editor
