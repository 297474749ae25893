/*
 * Converts between the controls of the panel's pages and the values in the view, the settings and
 * the scene. In one direction applyFieldText and applyRadio store what the controls hold; in the
 * other pageFieldTexts produces what a refresh shows. Two tables tie radio buttons to option bits
 * and spin bars to their fields. There is one line colour per background, and both directions
 * reach it through currentLineColour, so the colour shown is the one being edited.
 */
#include "viewer/page_values.h"

#include "core/text/number_format.h"
#include "core/text/number_reading.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace kuvix::viewer {

namespace {

double limited(double value, double lower, double upper)
{
    return std::min(std::max(value, lower), upper);
}

std::uint8_t colourByte(std::string_view text)
{
    // Limiting comes before the conversion, since a double far outside 0 to 255 has no defined
    // value as a byte. 300 gives 255, -5 gives 0, and 12.9 gives 12.
    return std::uint8_t(std::trunc(limited(readNumber(text), 0, 255)));
}

// The last column is the button that sets the bit, which may be either of the pair: 418 is the
// first of its pair, 425 the second.
constexpr std::array<RadioPair, 8> pairs{{
    {421, 422, option::blackBackground, 422},
    {418, 419, option::stereo, 418},
    {406, 407, option::radii, 406},
    {437, 438, option::planes, 437},
    {411, 412, option::shading, 411},
    {403, 404, option::glassEffect, 403},
    {424, 425, option::redBlue, 425},
    {442, 443, option::labels, 442},
}};

// These limits bound only the text that spinStep makes. The stored value has the limits of
// applyFieldText, which for the distance are 7 to 25000.
constexpr std::array<SpinTarget, 12> spins{{
    {201, field::focalLength, 1, 1e9},
    {202, field::objectSize, 1, 1e9},
    {205, field::penetrationDepth, 0, 1e9},
    {221, field::distance, -1e9, 1e9},
    {203, field::shiftX, -1e9, 1e9},
    {204, field::shiftY, -1e9, 1e9},
    {222, field::lineRed, 0, 255},
    {223, field::lineGreen, 0, 255},
    {224, field::lineBlue, 0, 255},
    {320, field::highlightRed, 0, 255},
    {321, field::highlightGreen, 0, 255},
    {322, field::highlightBlue, 0, 255},
}};

std::string wholeNumber(double value)
{
    // Rounds down, not towards zero: 12.7 becomes 12 and -2.5 becomes -3.
    return formatNumber(std::floor(value));
}

std::string byteText(std::uint8_t value)
{
    return std::to_string(int(value));
}

} // namespace

// Returned by reference, so a write lands in the colour kept for the background in force and
// leaves the other one alone.
Colour& currentLineColour(Settings& settings)
{
    return settings.has(option::blackBackground) ? settings.lineColourOnBlack : settings.lineColourOnWhite;
}

Colour currentLineColour(const Settings& settings)
{
    return settings.has(option::blackBackground) ? settings.lineColourOnBlack : settings.lineColourOnWhite;
}

bool applyFieldText(Program& program, int id, std::string_view text, int clientWidth, int clientHeight)
{
    ViewParams& view = program.view;
    Settings& settings = program.settings;
    const double value = readNumber(text);
    switch (id) {
    case field::focalLength: view.focalLength = limited(value, 1e-10, 1e10); return true;
    case field::objectSize: view.objectSize = limited(value, 1e-10, 1e10); return true;
    // With a client width of 800, -900 is stored as -800.
    case field::shiftX: view.shiftX = limited(value, -clientWidth, clientWidth); return true;
    case field::shiftY: view.shiftY = limited(value, -clientHeight, clientHeight); return true;
    case field::distance: view.distance = limited(value, 7, 25000); return true;
    // At or above 0, and finite: a typed 1e309 would be saved as "Inf", which reads back as 0.
    case field::penetrationDepth:
        view.penetrationDepth = limited(value, 0, std::numeric_limits<double>::max());
        return true;
    case field::lineRed: currentLineColour(settings).red = colourByte(text); return true;
    case field::lineGreen: currentLineColour(settings).green = colourByte(text); return true;
    case field::lineBlue: currentLineColour(settings).blue = colourByte(text); return true;
    case field::highlightRed: settings.highlightColour.red = colourByte(text); return true;
    case field::highlightGreen: settings.highlightColour.green = colourByte(text); return true;
    case field::highlightBlue: settings.highlightColour.blue = colourByte(text); return true;
    case field::findKeyword: program.scene.findKeyword = std::string(text); return true;
    default: return false;
    }
}

std::span<const RadioPair> radioPairs()
{
    return pairs;
}

// Null tells pageCommand that the id is no radio button. Otherwise the pointer leads into the
// constant table and stays valid.
const RadioPair* radioPairOf(int id)
{
    for (const RadioPair& pair : pairs)
        if (pair.first == id || pair.second == id)
            return &pair;
    return nullptr;
}

void applyRadio(Settings& settings, const RadioPair& pair, bool setterSelected)
{
    if (setterSelected)
        settings.optionFlags |= pair.bit;
    else
        settings.optionFlags &= ~pair.bit;
}

const SpinTarget* spinTargetOf(int spinId)
{
    for (const SpinTarget& target : spins)
        if (target.spin == spinId)
            return &target;
    return nullptr;
}

std::string spinStep(const SpinTarget& target, SpinDirection direction, std::string_view editText)
{
    // The whole part is taken within the range of a 32-bit integer, so that a huge value
    // typed into a field steps from the largest integer instead of wrapping around.
    const double whole = limited(std::trunc(readNumber(editText)), INT32_MIN, INT32_MAX);
    // 64 bits leave room for the step beyond the 32-bit limits. 12.7 gives 12, then 13 up or 11
    // down; -2.5 gives -2, then -1 or -3.
    std::int64_t n = std::int64_t(whole);
    n += direction == SpinDirection::Up ? 1 : -1;
    // Limited after the step, so a colour at 255 stays there on Up and one at 0 stays there on
    // Down.
    n = std::int64_t(limited(double(n), target.lower, target.upper));
    return std::to_string(n);
}

std::vector<std::pair<int, std::string>> pageFieldTexts(const ViewParams& view, const Settings& settings)
{
    const Colour line = currentLineColour(settings);
    return {
        {field::focalLength, formatNumber(view.focalLength)},
        {field::objectSize, formatNumber(view.objectSize)},
        {field::penetrationDepth, formatNumber(view.penetrationDepth)},
        {field::shiftX, wholeNumber(view.shiftX)},
        {field::shiftY, wholeNumber(view.shiftY)},
        {field::distance, wholeNumber(view.distance)},
        {field::lineRed, byteText(line.red)},
        {field::lineGreen, byteText(line.green)},
        {field::lineBlue, byteText(line.blue)},
        {field::highlightRed, byteText(settings.highlightColour.red)},
        {field::highlightGreen, byteText(settings.highlightColour.green)},
        {field::highlightBlue, byteText(settings.highlightColour.blue)},
    };
}

} // namespace kuvix::viewer
