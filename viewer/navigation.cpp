/*
 * Steps the view by the chosen navigation function while the left button is held, and reverses
 * that function's direction when the button is released. A turn with the button down goes to
 * stepNavigation, a turn without it to releaseNavigation; both work on navFunction and on the bit
 * pairs in navFlags. The help captions come from setNavigationTexts, so it has to run before the
 * first step. The mouse angles are separate and use none of this state.
 */
#include "viewer/navigation.h"

#include "core/text/number_format.h"
#include "core/model/view_params.h"
#include "core/render/view_state.h"

#include <algorithm>
#include <array>
#include <cassert>

namespace kuvix::viewer {

namespace {

struct NavigationName {
    std::string_view german;
    std::string_view english;
};

// Position i belongs to navFunction 2 * i and to item i of the pop-up, so the order here must
// match the constants in the header.
constexpr std::array<NavigationName, navigation::count> names{{
    {"Entfernen/Nähern", "Go ahead/back"},
    {"Links/Rechts", "Left/Right"},
    {"Oben/Unten", "Up/Down"},
    {"Drehen Beta+/-", "Turn beta+/-"},
    {"Räumlichkeit erhöhen/senken", "Increase/decrease spatial impression"},
    {"Ansicht drucken oder speichern", "Print or save view"},
}};

constexpr double distanceLimit = 1e99;
constexpr double betaStep = 0.0349;
constexpr double largestEyeAngle = 0.2;
constexpr double smallestEyeAngle = 0.000001;

// Functions are even numbers, so each owns two adjacent bits: function 6 has direction bit 64 and
// held bit 128. The last one, 10, uses bits 10 and 11, which still fit the 16 bits of navFlags.
std::uint16_t directionBit(std::uint8_t function) { return std::uint16_t(1u << function); }
std::uint16_t heldBit(std::uint8_t function) { return std::uint16_t(1u << (function + 1)); }

std::string withValue(const std::string& helpText, std::string_view name, double value)
{
    std::string caption = helpText;
    caption += " [";
    caption += name;
    caption += '=';
    caption += formatNumber(value);
    caption += ']';
    return caption;
}

} // namespace

std::string_view navigationName(int index, Language language)
{
    assert(index >= 0 && index < navigation::count);
    const NavigationName& name = names[std::size_t(index)];
    return language == Language::German ? name.german : name.english;
}

void setNavigationTexts(NavigationState& state, Language language)
{
    const std::string_view prefix = language == Language::German ? "Linke Maustaste: " : "Left mouse button: ";
    // Cleared first, because a change of language calls this again and would otherwise append a
    // second set of names.
    state.menuList.clear();
    for (int i = 0; i < navigation::count; ++i) {
        state.helpTexts[std::size_t(i)] = std::string(prefix) + std::string(navigationName(i, language));
        if (i > 0)
            state.menuList += '|';
        state.menuList += navigationName(i, language);
    }
}

std::string_view previewCaption(Language language)
{
    return language == Language::German ? "Vorschau" : "Preview";
}

std::optional<std::string> stepNavigation(NavigationState& state, ViewParams& view, int clientWidth,
                                          int clientHeight, NavigationWindow window, Language language)
{
    const std::uint8_t function = state.navFunction;
    assert(function % 2 == 0 && function <= navigation::viewDialog);
    // The held mark lets releaseNavigation tell a real release from an idle turn. The direction
    // bit is not touched here, so a press keeps one direction throughout.
    state.navFlags = std::uint16_t(state.navFlags | heldBit(function));
    const bool reverse = (state.navFlags & directionBit(function)) != 0;
    const bool preview = window == NavigationWindow::Preview;
    const std::string& helpText = state.helpTexts[function / 2];

    switch (function) {
    case navigation::distance:
        view.distance = reverse ? view.distance * 0.9 : std::min(view.distance * 1.1, distanceLimit);
        if (preview)
            return std::string(navigationName(0, language));
        return withValue(helpText, "vy", view.distance);
    case navigation::shiftX: {
        const double step = view.distance / 100;
        const double limit = clientWidth;
        // A step is a hundredth of the distance: at distance 500 it is 5, so with a width of 800 a
        // shift of 798 ends at 800, not 803.
        view.shiftX = reverse ? std::max(view.shiftX - step, -limit) : std::min(view.shiftX + step, limit);
        return std::nullopt;
    }
    case navigation::shiftY: {
        const double step = view.distance / 100;
        const double limit = clientHeight;
        view.shiftY = reverse ? std::max(view.shiftY - step, -limit) : std::min(view.shiftY + step, limit);
        return std::nullopt;
    }
    case navigation::beta:
        if (reverse) {
            view.beta -= betaStep;
            // One correction is enough for an angle that started within the circle: 0.01 minus the
            // step is -0.0249, which becomes about 6.258.
            if (view.beta < 0)
                view.beta += twoPi;
        } else {
            view.beta += betaStep;
            if (view.beta > twoPi)
                view.beta -= twoPi;
        }
        if (preview)
            return std::string(navigationName(3, language));
        return withValue(helpText, "beta", degreesFromRadians(view.beta));
    case navigation::eyeAngle:
        // The preview is always drawn as the editor set it up; tuning the stereo angle
        // belongs to the full view.
        if (preview)
            return std::string(previewCaption(language));
        // The step is a factor, so the lower bound also keeps the angle off zero, where growing by
        // a tenth would no longer move it.
        view.eyeAngle = reverse ? std::max(view.eyeAngle * 0.9, smallestEyeAngle)
                                : std::min(view.eyeAngle * 1.1, largestEyeAngle);
        return withValue(helpText, "va", view.eyeAngle);
    default: // navigation::viewDialog
        // The view window opens the dialog from the pop-up, not from a held button. The
        // preview has no dialog and wraps round to the first function instead.
        if (preview) {
            state.navFunction = (navigation::viewDialog + 2) % 12;
            return std::string(previewCaption(language));
        }
        return std::nullopt;
    }
}

void releaseNavigation(NavigationState& state)
{
    const std::uint8_t function = state.navFunction;
    if ((state.navFlags & heldBit(function)) == 0)
        return;
    // The exclusive or flips the direction and the mask drops the held bit. For function 2, flags
    // 8 become 4, so the next press runs in reverse; that press makes 12, and its release gives 0
    // again.
    state.navFlags = std::uint16_t((state.navFlags ^ directionBit(function)) & ~heldBit(function));
}

void chooseNavigation(NavigationState& state, int item)
{
    if (item >= 0 && item < navigation::count)
        state.navFunction = std::uint8_t(2 * item);
}

std::string navigationCaption(const NavigationState& state, NavigationWindow window, Language language)
{
    const int index = state.navFunction / 2;
    if (window == NavigationWindow::Preview)
        return std::string(navigationName(index, language));
    return state.helpTexts[std::size_t(index)];
}

void setMouseAngles(ViewParams& view, int mouseX, int mouseY, int clientWidth, int clientHeight,
                    NavigationWindow window)
{
    assert(clientWidth > 0 && clientHeight > 0);
    // The preview turns alpha the other way: its mouse height goes in mirrored.
    const int y = window == NavigationWindow::View ? mouseY : clientHeight - mouseY;
    anglesFromMouse(view, mouseX, y, clientWidth, clientHeight);
}

} // namespace kuvix::viewer
