#pragma once
#include "viewer/program.h"

#include <cstdint>
#include <string>

namespace kuvix::viewer {

// The desktop's programs a text is handed to: the text editor for ordinary files, the
// word processor for those too large for the old text editor (more than 32000 bytes).
enum class TextEditor { Notepad, Write };

inline constexpr std::uintmax_t largestNotepadFile = 32000;

// Starts the editor on the file and notes that an external program was started, so the
// panel does not push itself in front of it; a failed start is reported with its result.
void launchTextEditor(Program& program, TextEditor editor, const std::string& file);

// The panel's "Edit" button: the current file in the text editor or, when large, in the
// word processor. A current file that does not exist (the built-in start object's name,
// say) is reported and starts nothing.
void textEditorCommand(Program& program);

} // namespace kuvix::viewer
