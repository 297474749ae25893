#pragma once
#include "core/settings/options.h"
#include "platform/gdi/colour.h"

#include <string>

namespace kuvix {

using gdi::Colour;

// The left and right eye colour of one combination of glasses and background.
struct EyeColours {
    Colour left;
    Colour right;
};

// The values that last from one run to the next, apart from the view parameters (owned by
// ViewParams) and the find keyword (owned by the Scene); the settings file stores all three.
struct Settings {
    std::uint32_t optionFlags = option::defaults;
    Colour highlightColour{128, 0, 128};
    Colour lineColourOnBlack{255, 255, 0};
    Colour lineColourOnWhite{0, 0, 0};
    EyeColours redBlueOnBlack{{64, 32, 0}, {0, 0, 64}};
    EyeColours redGreenOnBlack{{64, 32, 0}, {0, 64, 0}};
    EyeColours redBlueOnWhite{{0, 192, 192}, {192, 0, 0}};
    EyeColours redGreenOnWhite{{0, 192, 0}, {192, 0, 0}};
    std::string currentFileName = "3DLOGO.3DL";

    bool has(std::uint32_t bit) const { return (optionFlags & bit) != 0; }
    Language language() const { return languageOf(optionFlags); }
};

// The colours the renderer draws with, selected from the settings by background and glasses.
struct ColoursInEffect {
    Colour lineColour;
    Colour highlightColour;
    Colour leftEyeColour;
    Colour rightEyeColour;
};

inline ColoursInEffect coloursInEffect(const Settings& settings)
{
    const bool onBlack = settings.has(option::blackBackground);
    const bool redBlue = settings.has(option::redBlue);
    const EyeColours& eyes = onBlack ? (redBlue ? settings.redBlueOnBlack : settings.redGreenOnBlack)
                                     : (redBlue ? settings.redBlueOnWhite : settings.redGreenOnWhite);
    return ColoursInEffect{onBlack ? settings.lineColourOnBlack : settings.lineColourOnWhite,
                           settings.highlightColour, eyes.left, eyes.right};
}

} // namespace kuvix
