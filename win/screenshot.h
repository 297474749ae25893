#pragma once
#include <string>

namespace kuvix::win {

class Application;

// Saves what the screen shows (all windows of the display, as the display server has
// them) as a PNG file. Returns false when the desktop does not hand out its pixels.
bool saveScreenshot(const Application& app, const std::string& pngFile);

} // namespace kuvix::win
