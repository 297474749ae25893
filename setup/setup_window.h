#pragma once
#include "setup/setup_desktop.h"
#include "setup/setup_state.h"

#include <string_view>

namespace kuvix::gdi {
class RasterCanvas;
}

namespace kuvix::setup {

// The title font measured against the platform's system font.
TitleFont makeTitleFont(gdi::RasterCanvas& canvas);

// Opens the setup window over the whole screen, titled productName + " - Setup", with
// paintSetupWindow as its paint handler; sets desktop.window and desktop.titleFont.
void openSetupWindow(SetupDesktop& desktop, const SetupState& state);
void closeSetupWindow(SetupDesktop& desktop);

// The window from bright blue at the top to black at the bottom, in horizontal lines
// 4 pixels wide, and the product name with a black shadow at the top left.
void paintSetupWindow(gdi::RasterCanvas& canvas, const TitleFont& font, std::string_view productName);

} // namespace kuvix::setup
