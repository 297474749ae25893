#pragma once
// The text-label dialog's contents: what it shows for a point's label, the label its OK
// builds, and how that label is put onto each framed point's label.
#include "platform/gdi/colour.h"

#include <string>
#include <string_view>

namespace kuvix::editor {

// The radio buttons that stand for the values a text label can show (ids 111 to 114).
enum class ShownValue { None, SpatialX, SpatialY, SpatialZ, PointNumber };

struct TextLabelFields {
    std::string text;            // the edit field
    gdi::Colour colour;          // what chosenColour becomes
    ShownValue shown = ShownValue::None;
};

// From "[TEXT/r/g/b/text]...": the text after the last "/" before the first "]", the first
// three fields as numbers (missing or not numeric: 0; the low 8 bits count) and the radio
// button of "x", "y", "z" or "n". Any other label gives an empty text and black.
TextLabelFields textLabelFields(std::string_view label);

// The text a radio button writes into the edit field.
std::string_view shownValueText(ShownValue shown);

// "[TEXT/" red "/" green "/" blue "/" text "]", the numbers in decimal.
std::string buildTextLabel(gdi::Colour colour, std::string_view text);

// A point's label with the text label put in front: a label that is a text label already
// loses everything up to and including its first "]" (one without "]" is kept whole, so
// nothing the user wrote is lost).
std::string relabelled(std::string_view label, std::string_view textLabel);

} // namespace kuvix::editor
