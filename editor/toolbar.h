#pragma once
// The toolbar: 23 owner-drawn buttons of 24 x 22 pixels in a column at the frame's left.
#include "editor/session.h"
#include "win/geometry.h"

#include <array>
#include <string_view>

namespace kuvix::editor {

// The pictures' resource names in the order they are loaded: up before down.
inline constexpr std::array<std::string_view, 46> bitmapOrder{
    "ZOOMI_UP", "ZOOMI_DN", "ZOOMO_UP", "ZOOMO_DN", "TURXR_UP", "TURXR_DN", "TURXL_UP", "TURXL_DN",
    "TURYR_UP", "TURYR_DN", "TURYL_UP", "TURYL_DN", "TURZR_UP", "TURZR_DN", "TURZL_UP", "TURZL_DN",
    "ADAPT_UP", "ADAPT_DN", "RAST_UP",  "RAST_DWN", "NUM_UP",   "NUM_DWN",  "DRAW_UP",  "DRAW_DWN",
    "MOVLI_UP", "MOVLI_DN", "ENDLI_UP", "ENDLI_DN", "CLOLI_UP", "CLOLI_DN", "MOVPO_UP", "MOVPO_DN",
    "INSPO_UP", "INSPO_DN", "TRASH",    "TRASH_DN", "UNDO_UP",  "UNDO_DWN", "OPEN_UP",  "OPEN_DWN",
    "CAMCORD",  "CAMCO_DN", "FORM_UP",  "FORM_DWN", "TEXT_UP",  "TEXT_DWN"};

// The buttons' ids, as the toolbar's Command messages carry them.
namespace button {
inline constexpr int load = 100, textView = 101, preview = 102, grid = 103, labels = 104, zoomIn = 105,
                     zoomOut = 106, undo = 107, transferView = 108, turnXCounterclockwise = 109,
                     turnXClockwise = 110, turnYClockwise = 111, turnYCounterclockwise = 112,
                     turnZCounterclockwise = 113, turnZClockwise = 114, beginNextLine = 115, closeLine = 116,
                     moveLine = 117, movePoint = 118, insertPoint = 119, deletePoint = 120,
                     planeDefinition = 121, leave = 122;
} // namespace button

struct ToolbarButton {
    int id = 0;
    std::string_view upPicture;
    int top = 0;
};

// The buttons from top to bottom; each shows its up picture and, while pressed, the one
// after it in bitmapOrder.
inline constexpr std::array<ToolbarButton, 23> toolbarButtons{{
    {button::load, "OPEN_UP", 1},
    {button::textView, "TEXT_UP", 22},
    {button::preview, "CAMCORD", 44},
    {button::grid, "RAST_UP", 66},
    {button::labels, "NUM_UP", 88},
    {button::zoomIn, "ZOOMI_UP", 115},
    {button::zoomOut, "ZOOMO_UP", 137},
    {button::undo, "UNDO_UP", 164},
    {button::transferView, "ADAPT_UP", 191},
    {button::turnXCounterclockwise, "TURXR_UP", 218},
    {button::turnXClockwise, "TURXL_UP", 240},
    {button::turnYClockwise, "TURYR_UP", 267},
    {button::turnYCounterclockwise, "TURYL_UP", 289},
    {button::turnZCounterclockwise, "TURZR_UP", 316},
    {button::turnZClockwise, "TURZL_UP", 338},
    {button::beginNextLine, "ENDLI_UP", 365},
    {button::closeLine, "CLOLI_UP", 387},
    {button::moveLine, "MOVLI_UP", 409},
    {button::movePoint, "MOVPO_UP", 431},
    {button::insertPoint, "INSPO_UP", 453},
    {button::deletePoint, "TRASH", 475},
    {button::planeDefinition, "DRAW_UP", 497},
    {button::leave, "FORM_UP", 524},
}};

inline constexpr int toolbarWidth = 30; // of one column of buttons
inline constexpr int sheetLeft = 29;     // beside one column

// Where the buttons stand in a frame whose client area is `height` pixels high: in one
// column while they all fit, otherwise the ones below the frame's edge continue in further
// columns to the right, so that no button is ever out of reach on a low screen.
struct ToolbarLayout {
    int columns = 1;
    std::array<win::Rect, toolbarButtons.size()> buttons{};
    int width() const { return toolbarWidth * columns; }
    int sheetLeft() const { return editor::sheetLeft + toolbarWidth * (columns - 1); }
};
ToolbarLayout toolbarLayout(int height);

// The frame's toolbar with its buttons, each painting its pictures.
void createToolbar(Editor& editor);
// Lays the buttons out again for the frame's client height (after a resize).
void layOutToolbar(Editor& editor);

} // namespace kuvix::editor
