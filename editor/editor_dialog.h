#pragma once
// The small dialogs of the editor: a captioned window in the middle of the screen, shown
// while the frame is disabled.
#include "editor/session.h"
#include "win/window.h"

#include <functional>

namespace kuvix::editor {

win::Window* openEditorDialog(Editor& editor, std::string_view caption, win::Size size);
void closeEditorDialog(Editor& editor, win::Window* dialog);

// The dialog's loop until its close box, a system key (when it closes on one) or the
// handler of its controls' commands closes it.
enum class DialogReply { Continue, Close };
enum class SystemKey { Closes, Ignored };
void runEditorDialog(Editor& editor, win::Window* dialog, SystemKey systemKey,
                     const std::function<DialogReply(int id)>& command);

} // namespace kuvix::editor
