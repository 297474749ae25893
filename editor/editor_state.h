#pragma once
// What the editor keeps. EditorState lives as long as the program; its windows exist only
// while the editor is open.
#include "core/model/scene.h"
#include "platform/gdi/colour.h"
#include "platform/gdi/raster_canvas.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace kuvix::win {
struct Window;
}

namespace kuvix::editor {

enum class LabelMode { Off, PointNumbers, LineNumbers, Text };

// The sheet's window onto the model: the span shown across the client width, and the scroll
// positions and range maxima in model units (minima are 0). The editor keeps them here and
// writes them to the scroll bars, so they are not limited to the bars' 16 bits.
struct SheetView {
    double span = 1000;
    std::int64_t hpos = 0;
    std::int64_t vpos = 0;
    std::int64_t hmax = 0;
    std::int64_t vmax = 0;
    double gridX = 25;
    double gridY = 25;
    double gridBase = 25;
};

// One level of undo: the lines and points as they were when the last action began.
struct UndoSnapshot {
    struct SavedPoint {
        double x = 0, y = 0, z = 0;
        std::string label;
    };
    struct SavedEntry {
        LineEntry entry;
        std::string label;
        std::vector<std::int32_t> points; // positions 1 .. count
    };
    std::int32_t lineCount = 0;  // 0 = nothing saved
    std::int32_t pointCount = 0;
    std::int32_t maxLinePoints = 38;
    std::vector<SavedPoint> points;   // 1 .. pointCount, slot 0 unused
    std::vector<SavedEntry> entries;  // 1 .. lineCount, slot 0 unused
};

// The editor's windows while it is open.
struct EditorWindows {
    win::Window* frame = nullptr;
    win::Window* toolbar = nullptr;
    win::Window* sheet = nullptr;
    win::Window* dialog = nullptr; // the label or plane dialog while it is open
};

struct EditorState {
    bool gridOn = true;
    bool blackSheet = true;
    bool counterclockwise = false;
    LabelMode labelMode = LabelMode::PointNumbers;
    double standardDepth = 0;
    // The current line is always entry lineCount of the scene; the highlighted line is
    // drawn red.
    std::int32_t highlightedLine = 0;
    bool sceneChanged = false;
    std::optional<gdi::RasterCanvas> backgroundPicture;
    std::string taskText;
    // Where the left button went down on the sheet, while a press is pending.
    bool pressPending = false;
    int pressX = 0;
    int pressY = 0;
    double mouseX = 0;
    double mouseY = 0;
    // 1 once a menu command arrived in this turn, or a pop-up's item until endAction;
    // while non-zero a left-button release enters no point.
    int consumed = 0;
    gdi::Colour chosenColour{0, 0, 0};
    // The random shift of framed points draws from here: seeded once, from the clock.
    std::mt19937 random{std::uint32_t(std::chrono::system_clock::now().time_since_epoch().count())};

    // The menu table of the language in effect, as the editor changed it: the undo item,
    // the label and the background items show what they will do. Filled at every opening.
    std::vector<std::string> menuTexts;

    SheetView view;
    UndoSnapshot undo;
    EditorWindows windows;
    // The 46 toolbar pictures, loaded once at start-up in their fixed order (up before down).
    std::vector<gdi::RasterCanvas> bitmaps;
    bool leaving = false;
};

} // namespace kuvix::editor
