#pragma once
// The editor's menu bar and pop-ups as tables of data: a menu item's id is its position.
#include "core/settings/options.h"

#include <array>
#include <string_view>

namespace kuvix::editor {

inline constexpr int menuTableSize = 60;
using MenuTable = std::array<std::string_view, menuTableSize>;

// The table of a language: "" ends a menu (the next string is the next title), "-" is a
// separator, "-text" a greyed heading. Both tables have the same shape.
const MenuTable& menuTable(Language language);

// Ids of the commands the editor handles by number.
namespace command {
inline constexpr int newScene = 1, load = 2, save = 3, stencil = 5, importMetafile = 6, preview = 8,
                     leave = 10, undo = 13, enterPoints = 16, movePoint = 17, insertPoint = 18, deletePoint = 19,
                     tie = 22, untie = 23, findLine = 24, moveLine = 25, closeLine = 26, beginNextLine = 27,
                     deleteLine = 28, planeDefinition = 29, centreZero = 32, moveZero = 33, zoom = 36,
                     standardDepth = 37, turn90X = 40, turn90Y = 41, turn90Z = 42, turn45X = 44, turn45Y = 45,
                     turn45Z = 46, counterclockwise = 47, labels = 50, grid = 51, syntaxAnalysis = 52,
                     transferView = 53, unlimitedUndo = 54, background = 55, help = 58;
} // namespace command

// The right-click pop-up of the sheet and the pop-up after a framed drag, items joined
// with "|".
std::string_view editorPopup(Language language);
std::string_view framePopup(Language language);

// The task text while no tool runs.
std::string_view idleTaskText(Language language);

} // namespace kuvix::editor
