/*
 * Opens, runs and closes a small modal dialog of the editor. The caller opens the window, adds its
 * controls, runs the loop with a handler for their commands and then closes the window, since the
 * loop itself destroys nothing. The frame stays disabled from opening to closing.
 */
#include "editor/editor_dialog.h"

#include "win/application.h"
#include "win/message_queue.h"

namespace kuvix::editor {

win::Window* openEditorDialog(Editor& editor, std::string_view caption, win::Size size)
{
    const win::Size screen = win::screenSize(editor.desktop().app);
    win::WindowSpec spec;
    spec.caption = std::string(caption);
    // Centred on the screen: a 400 by 300 dialog on a 1024 by 768 screen lands at 312, 234.
    spec.rect = {(screen.width - size.width) / 2, (screen.height - size.height) / 2, size.width, size.height};
    spec.style = win::WindowStyle::Caption | win::WindowStyle::SystemMenu | win::WindowStyle::DialogFrame;
    spec.background = gdi::Colour{192, 192, 192};
    spec.font = win::WindowFont::Dialog;
    spec.owner = editor.state.windows.frame;
    win::Window* dialog = win::createWindow(editor.desktop().app, spec);
    win::enableWindow(editor.state.windows.frame, win::Availability::Disabled);
    editor.state.windows.dialog = dialog;
    return dialog;
}

void closeEditorDialog(Editor& editor, win::Window* dialog)
{
    // Cleared before the window goes, so the state never points at a destroyed dialog.
    editor.state.windows.dialog = nullptr;
    win::destroyWindow(dialog);
    win::enableWindow(editor.state.windows.frame, win::Availability::Enabled);
}

void runEditorDialog(Editor& editor, win::Window* dialog, SystemKey systemKey,
                     const std::function<DialogReply(int id)>& command)
{
    for (;;) {
        win::Message message;
        win::getMessage(editor.desktop().app, message);
        // Messages for other windows are taken from the queue and dropped while the dialog runs.
        if (message.window != dialog)
            continue;
        if (message.kind == win::MessageKind::Close ||
            (systemKey == SystemKey::Closes && message.kind == win::MessageKind::SystemKeyDown))
            return;
        if (message.kind == win::MessageKind::Command && command(message.id) == DialogReply::Close)
            return;
    }
}

} // namespace kuvix::editor
