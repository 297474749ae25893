#pragma once
#include "setup/setup_desktop.h"
#include "setup/setup_state.h"

#include <string>
#include <string_view>

namespace kuvix::win {
struct Window;
}

namespace kuvix::setup {

// The installer's progress window: a text of a few lines and a bar of 32 segments in a
// black frame, made a child of the setup window.
struct ProgressWindow {
    win::Window* window = nullptr;
};

namespace progressControl {
inline constexpr int text = 100;
inline constexpr int frame = 101;
inline constexpr int firstSegment = 1; // segments 1 to 32 have the ids 1 to 32
inline constexpr int segments = 32;
} // namespace progressControl

// Opens the window when it is not open, shows the caption, the text broken into lines and
// the bar at `percent`, then polls the queue 5000 times; a percent above 100 closes it.
void showProgress(const SetupDesktop& desktop, SetupState& state, ProgressWindow& progress, std::string_view caption,
                  std::string_view text, int percent);
void closeProgress(ProgressWindow& progress);

// The text as the window shows it: lines longer than 43 characters are cut after 43 and
// go on in a new line, the lines after a line break lose their leading and trailing
// blanks, and the last line break is dropped.
std::string breakProgressText(std::string_view text);

// How many of the 32 segments show a percentage.
int segmentsShown(int percent);

} // namespace kuvix::setup
