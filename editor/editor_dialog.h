#pragma once
// The small dialogs of the editor: a captioned window in the middle of the screen, shown
// while the frame is disabled.
#include "editor/session.h"
#include "platform/win/window.h"

namespace kuvix::editor {

win::Window* openEditorDialog(Editor& editor, std::string_view caption, win::Size size);
void closeEditorDialog(Editor& editor, win::Window* dialog);

} // namespace kuvix::editor
