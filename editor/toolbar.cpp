/*
 * Builds the editor's column of picture buttons and fits it to the height of the frame.
 * createToolbar decodes the pictures into the editor state, creates the child window and gives
 * each button a handler that paints from those shared pictures. toolbarLayout only computes
 * rectangles from a height, and layOutToolbar applies them to the window and its controls. The
 * window and its buttons must therefore exist before layOutToolbar runs.
 */
#include "editor/toolbar.h"

#include "editor/editor.h"
#include "editor/toolbar_resources.h"
#include "platform/gdi/bmp_file.h"
#include "win/application.h"
#include "win/control.h"
#include "win/window.h"

#include <algorithm>
#include <cassert>

namespace kuvix::editor {

namespace {

// The name must be in bitmapOrder. The result also indexes state.bitmaps, because
// loadToolbarBitmaps fills that list in the same order.
std::size_t pictureIndex(std::string_view name)
{
    const auto found = std::find(bitmapOrder.begin(), bitmapOrder.end(), name);
    assert(found != bitmapOrder.end());
    return std::size_t(found - bitmapOrder.begin());
}

} // namespace

void loadToolbarBitmaps(EditorState& state)
{
    // A second call keeps the decoded pictures; appending them again would only add entries that
    // no index reaches.
    if (!state.bitmaps.empty())
        return;
    state.bitmaps.reserve(bitmapOrder.size());
    for (std::string_view name : bitmapOrder) {
        // The pictures are built into the program, so a missing or broken one is a fault of
        // the build, not of the user's files.
        const std::span<const std::uint8_t> bytes = bitmapResource(name);
        assert(!bytes.empty());
        state.bitmaps.push_back(gdi::decodeBmp(bytes));
    }
}

ToolbarLayout toolbarLayout(int height)
{
    constexpr int buttonWidth = 24, buttonHeight = 22;
    ToolbarLayout layout;
    int column = 0;
    int offset = 0; // how far up the buttons of this column are moved
    bool columnEmpty = true;
    for (std::size_t i = 0; i < toolbarButtons.size(); ++i) {
        int top = toolbarButtons[i].top - offset;
        // At height 300 the button with top 289 would end at 311, so it opens column 1 at top 1
        // with offset 288, and the next one moves from 316 to 28. The first button stays in column
        // 0 however low the frame is, since moving it would leave that column empty.
        if (top + buttonHeight > height && !columnEmpty) {
            ++column;
            offset = toolbarButtons[i].top - 1;
            top = 1;
        }
        layout.buttons[i] = {1 + toolbarWidth * column, top, buttonWidth, buttonHeight};
        columnEmpty = false;
    }
    layout.columns = column + 1;
    return layout;
}

void layOutToolbar(Editor& editor)
{
    win::Window* toolbar = editor.state.windows.toolbar;
    const win::Size client = win::clientSize(editor.state.windows.frame);
    const ToolbarLayout layout = toolbarLayout(client.height);
    // The height is held at 1 or more, so a frame with an empty client area still gives a valid
    // rectangle.
    const win::Rect wanted{0, 0, layout.width(), std::max(1, client.height)};
    if (win::windowRect(toolbar) != wanted)
        win::moveWindow(toolbar, wanted);
    for (std::size_t i = 0; i < toolbarButtons.size(); ++i)
        win::moveControl(toolbar, toolbarButtons[i].id, layout.buttons[i]);
}

void createToolbar(Editor& editor)
{
    EditorState& state = editor.state;
    loadToolbarBitmaps(state);
    win::WindowSpec spec;
    spec.kind = win::WindowKind::Child;
    spec.parent = state.windows.frame;
    spec.rect = {0, 0, toolbarWidth, win::screenSize(editor.desktop().app).height};
    spec.style = win::WindowStyle::None;
    spec.background = gdi::white;
    state.windows.toolbar = win::createWindow(editor.desktop().app, spec);
    for (const ToolbarButton& button : toolbarButtons) {
        // This position is provisional: layOutToolbar, called at the end, moves each button to its
        // place for the real client height.
        win::createControl(state.windows.toolbar, win::ControlKind::OwnerDrawButton, button.id, "",
                           {1, button.top, 24, 22});
        // The pressed picture is found as up + 1, so each pair must stay adjacent in bitmapOrder:
        // OPEN_UP is index 38 and OPEN_DWN 39.
        const std::size_t up = pictureIndex(button.upPicture);
        // The handler keeps a pointer to the list inside the editor state, so that state must
        // outlive the buttons' painting.
        const std::vector<gdi::RasterCanvas>* pictures = &state.bitmaps;
        win::setOwnerDraw(state.windows.toolbar, button.id, [pictures, up](const win::DrawItem& item) {
            const gdi::RasterCanvas& picture = (*pictures)[item.pressed ? up + 1 : up];
            // A pictogram is enlarged by whole steps only, so that its pixels stay square
            // and sharp on a scaled screen; it stands in the middle of its button.
            if (item.scale == 1) {
                item.canvas->copyFrom(picture, 0, 0);
                return;
            }
            // The fraction is cut off: scale 2.5 enlarges twice, and 1.5 keeps the original size
            // with a margin around it. A scale below 1 also gives 1, never a picture of size 0.
            const int times = std::max(1, int(item.scale));
            const int width = picture.width() * times, height = picture.height() * times;
            item.canvas->stretchFrom(picture, (item.canvas->width() - width) / 2, (item.canvas->height() - height) / 2,
                                     width, height);
        });
    }
    layOutToolbar(editor);
    win::showWindow(state.windows.toolbar, win::ShowState::Normal);
}

} // namespace kuvix::editor
