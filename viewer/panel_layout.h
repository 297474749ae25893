#pragma once
#include "shell/control_table.h"

#include <span>

namespace kuvix::viewer {

// The control panel: its window and the controls around the pages.
inline constexpr int panelWidth = 594;
inline constexpr int panelHeight = 430;
inline constexpr const char* panelTitle = "Kuvix! 2.0";

namespace control {
inline constexpr int card = 5;
inline constexpr int viewTab = 10;
inline constexpr int markTab = 11;
inline constexpr int optionsTab = 12;
inline constexpr int statusFrame = 150;
inline constexpr int currentFile = 151;
inline constexpr int objects = 152;
inline constexpr int points = 153;
inline constexpr int lines = 154;
inline constexpr int planes = 162;
inline constexpr int view = 100;
inline constexpr int load = 101;
inline constexpr int save = 102;
inline constexpr int help = 103;
inline constexpr int quit = 2;
inline constexpr int info = 105;
inline constexpr int textEditor = 148;
inline constexpr int editor = 163;
// The files loaded last, in a pop-up menu: beside the tabs, where the panel had room.
inline constexpr int recent = 170;
} // namespace control

std::span<const ControlSpec> panelFrameControls();

// The controls of the three pages, in creation order: "View" (ids 200 to 250), "Mark"
// (300 to 350) and "Options" (400 to 450).
std::span<const ControlSpec> pageControls();

// The page a control id belongs to (10, 11 or 12), or 0 for an id on no page.
int pageOfControl(int id);

} // namespace kuvix::viewer
