#pragma once
// What the editor's procedures share while it is open: the program, the editor state, and
// the protocol every action follows.
#include "editor/editor_state.h"
#include "editor/sheet_view.h"
#include "shell/bilingual.h"
#include "viewer/program.h"
#include "core/host.h"
#include "platform/win/cursor.h"
#include "platform/win/geometry.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kuvix::win {
struct Message;
}

namespace kuvix::editor {

struct Editor {
    viewer::Program& program;
    EditorState& state;

    Scene& scene() { return program.scene; }
    Language language() const { return program.settings.language(); }
    std::string_view text(Bilingual texts) const { return texts.in(language()); }
    const Desktop& desktop() const { return *program.desktop; }
};

// Records the undo state, names the undo item, and greys every command of the menu while
// a tool waits for clicks. description is empty or "English|German".
void beginAction(Editor& editor, int commandId, std::string_view description);
// Ends an action: menu items back to their table state, arrow cursor, the idle task text.
void endAction(Editor& editor);

// A tool's prompt in the sheet's caption, followed by the counts.
void showPrompt(Editor& editor, std::string_view prompt);
// The caption as the task text with the counts.
void showCounts(Editor& editor);
std::string promptWithCounts(const Editor& editor, std::string_view prompt);

// The sheet's client size; the width is the scale of the sheet's mapping.
int sheetWidth(const Editor& editor);
int sheetHeight(const Editor& editor);

void redrawSheet(Editor& editor);
// The view was reset or moved: scroll bars from the sheet view.
void writeScrollBars(Editor& editor);
void scrollSheet(Editor& editor, const win::Message& message);

// Messages the editor reads alike in every loop.
bool isSheetMessage(const Editor& editor, const win::Message& message);
bool isPreviewMessage(const Editor& editor, const win::Message& message);
bool insidePreview(const Editor& editor, const win::Message& message);
// Escape pressed in one of the editor's windows: it gives up whatever waits for the mouse.
bool isCancelKey(const Editor& editor, const win::Message& message);

// The preview's step at the end of a turn: redrawn when the scene changed.
void refreshPreview(Editor& editor);
void openEditorPreview(Editor& editor);
void togglePreview(Editor& editor);

// A message box in the active language; error boxes carry "Fehler" / "Error".
Answer message(Editor& editor, Bilingual text, Bilingual title, Buttons buttons = Buttons::Ok);
Answer errorMessage(Editor& editor, Bilingual text);

// The capacity messages of the tools.
void tooManyPoints(Editor& editor);
void tooManyLines(Editor& editor);
void tooManyPointsOrLines(Editor& editor);

// The nested loop of a tool. The prompt and the cursor are set first; then every sheet
// paint redraws, scrolling scrolls, the preview's close closes it, and any other close
// request, move, resize, menu or toolbar command ends the tool (it is handed back to the
// main loop), as does a right button release or a system key unless the tool takes those
// itself, and Escape always: the tool learns that it was cancelled from the result. Every other message goes to the tool's handler, and so does a paint after the
// sheet was redrawn; the preview is refreshed after
// each turn. The tool's own end is the handler's answer.
enum class ToolReply { Continue, End };
enum class ToolEnds { OnRightButtonOrSystemKey, OnTheirOwn };
enum class ToolExit { Ended, Cancelled };
using ToolHandler = std::function<ToolReply(const win::Message&)>;
ToolExit runToolLoop(Editor& editor, std::string_view prompt, win::CursorShape cursor, const ToolHandler& handle,
                 ToolEnds ends = ToolEnds::OnRightButtonOrSystemKey);

// The points under a pixel position: less than 3 pixels off in x and in y, scanned from 1
// to the point count of the moment.
std::vector<std::int32_t> pointsUnder(const Editor& editor, win::Point mouse);
// The model x, y under a sheet pixel.
SheetPoint modelAt(const Editor& editor, win::Point pixel);
// The end of a drag of a tool that stays for the next one: redraw, up-arrow, first prompt.
void endOfDrag(Editor& editor, std::string_view prompt);

// A picked point's filled red square of 5 x 5 pixels.
void markPicked(Editor& editor, std::int32_t point);

// Reads and drops what is pending after a dialog (the clicks that closed it), never waiting.
void drainPendingMessages(Editor& editor, int most);

} // namespace kuvix::editor
