#pragma once
#include "core/model/angles.h"
#include "core/settings/options.h"
#include "viewer/navigation_state.h"

#include <optional>
#include <string>
#include <string_view>

namespace kuvix {
struct ViewParams;
}

namespace kuvix::viewer {

// The six navigation functions, by their value of navFunction (index × 2).
namespace navigation {
inline constexpr std::uint8_t distance = 0;    // "Entfernen/Nähern"
inline constexpr std::uint8_t shiftX = 2;      // "Links/Rechts"
inline constexpr std::uint8_t shiftY = 4;      // "Oben/Unten"
inline constexpr std::uint8_t beta = 6;        // "Drehen Beta+/-"
inline constexpr std::uint8_t eyeAngle = 8;    // "Räumlichkeit erhöhen/senken"
inline constexpr std::uint8_t viewDialog = 10; // "Ansicht drucken oder speichern"
inline constexpr int count = 6;
} // namespace navigation

// The view window steps its functions with values in the captions; the editor's preview
// is a small variant that shows only names and neither tunes the stereo angle nor opens
// the view dialog.
enum class NavigationWindow { View, Preview };

// The name of function index i (0..5) in a language, as the pop-up menu shows it.
std::string_view navigationName(int index, Language language);

// Fills helpTexts and menuList in a language; called whenever the language is set.
void setNavigationTexts(NavigationState& state, Language language);

// Caption of the preview for the functions that have none of their own.
std::string_view previewCaption(Language language);

// One turn with exactly the left button down: the current function is marked as held and
// performs one step in its current direction. The client size bounds the two shifts.
// Returns the new caption, or nothing when the function leaves the caption alone.
std::optional<std::string> stepNavigation(NavigationState& state, ViewParams& view, int clientWidth,
                                          int clientHeight, NavigationWindow window, Language language);

// One turn without it: a function that was held has its direction reversed for the next
// press, and is no longer held.
void releaseNavigation(NavigationState& state);

// The pop-up's choice of item i (0..5); an out-of-range item (the menu closed without a
// choice) keeps the function.
void chooseNavigation(NavigationState& state, int item);

// The caption naming the current function after the pop-up: the help text in the view
// window, the bare name in the preview.
std::string navigationCaption(const NavigationState& state, NavigationWindow window, Language language);

// The two drawing angles that follow the mouse, from its position in client pixels: the
// horizontal position gives gamma, the vertical one alpha. The view window measures the
// vertical position from the bottom edge, the preview from the top, so the same movement
// turns the object the other way in the preview.
void setMouseAngles(ViewParams& view, int mouseX, int mouseY, int clientWidth, int clientHeight,
                    NavigationWindow window);

} // namespace kuvix::viewer
