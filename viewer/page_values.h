#pragma once
#include "viewer/program.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kuvix::viewer {

// The values behind the controls of the panel's three pages. Every edit applies at once:
// a handler reads its field anew on each notification, so each keystroke takes effect.

// Ids of the edit fields on the pages.
namespace field {
inline constexpr int focalLength = 208;
inline constexpr int objectSize = 210;
inline constexpr int shiftX = 212;
inline constexpr int shiftY = 214;
inline constexpr int distance = 216;
inline constexpr int penetrationDepth = 218;
inline constexpr int lineRed = 228;
inline constexpr int lineGreen = 230;
inline constexpr int lineBlue = 232;
inline constexpr int highlightRed = 310;
inline constexpr int highlightGreen = 312;
inline constexpr int highlightBlue = 314;
inline constexpr int findKeyword = 319;
} // namespace field

// The line colour the pages edit: the one for the background in force.
Colour& currentLineColour(Settings& settings);
Colour currentLineColour(const Settings& settings);

// Applies the text of an edit field to its value with that field's limits; clientWidth
// and clientHeight are the panel's client size, which bounds the two shifts. Returns
// false when id is no edit field of a page.
bool applyFieldText(Program& program, int id, std::string_view text, int clientWidth, int clientHeight);

// A pair of radio buttons switching one option bit; `setter` is the button whose being
// selected sets the bit.
struct RadioPair {
    int first;
    int second;
    std::uint32_t bit;
    int setter;
};

std::span<const RadioPair> radioPairs();
const RadioPair* radioPairOf(int id);
void applyRadio(Settings& settings, const RadioPair& pair, bool setterSelected);

// The small scroll bars beside the numeric fields.
struct SpinTarget {
    int spin;
    int edit;
    double lower;
    double upper;
};

enum class SpinDirection { Up, Down };

const SpinTarget* spinTargetOf(int spinId);

// One spin step on the field's text: the whole part of the number, one up or down, kept
// within the spin's limits, as a plain integer. The fraction is dropped on purpose, so a
// step also rounds a field to a whole number.
std::string spinStep(const SpinTarget& target, SpinDirection direction, std::string_view editText);

// The texts the panel refresh writes into the numeric fields of the pages, by id.
std::vector<std::pair<int, std::string>> pageFieldTexts(const ViewParams& view, const Settings& settings);

} // namespace kuvix::viewer
