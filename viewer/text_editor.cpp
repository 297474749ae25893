/*
 * Hands the current file to an external editor chosen by its size. textEditorCommand looks the
 * name up, turns away what is not a regular file of known size and picks the program;
 * launchTextEditor starts it and reports a failed start.
 */
#include "viewer/text_editor.h"

#include "win/file_lookup.h"
#include "win/program_launch.h"
#include "viewer/notice.h"

#include <filesystem>

namespace kuvix::viewer {

void launchTextEditor(Program& program, TextEditor editor, const std::string& file)
{
    const bool write = editor == TextEditor::Write;
    const int result = win::winExec((write ? "write.exe " : "notepad.exe ") + file,
                                    write ? win::ShowCommand::Show : win::ShowCommand::ShowNormal);
    // Set before the result is looked at, so a failed start leaves the flag set too.
    program.loop.launchedProgram = true;
    // 32 is the lowest result taken as success; 31 still leads to the notice.
    if (result >= 32)
        return;
    // The message names the program that was tried, not the old desktop's name for it. It
    // is looked up only now: finding the desktop's text application asks xdg-mime.
    const std::string name = win::programTried(write ? "write.exe" : "notepad.exe");
    const std::string code = std::to_string(result);
    const std::string german = "Editor '" + name +
                               "' konnte nicht gestartet werden. Drucken Sie den Text mit einem Texteditor. WinExec Error = " +
                               code;
    const std::string english =
        "Could not start '" + name + "'. Please print text in any texteditor. WinExec Error = " + code;
    notify(program, {german, english}, {"Fehler", "Error"});
}

void textEditorCommand(Program& program)
{
    const std::string& name = program.settings.currentFileName;
    const std::optional<std::string> existing = win::findExisting(name);
    std::error_code error;
    const std::uintmax_t length = existing ? std::filesystem::file_size(*existing, error) : 0;
    // The order matters: existing is tested before it is dereferenced, and the error from
    // file_size before is_regular_file reuses the variable.
    if (!existing || error || !std::filesystem::is_regular_file(*existing, error)) {
        notify(program, {"Datei " + name + " nicht gefunden.", "File " + name + " not found."}, {"Fehler", "Error"});
        return;
    }
    // Exactly 32000 bytes still goes to Notepad, 32001 to Write. The path that was found is passed
    // on, not the name in the settings.
    launchTextEditor(program, length > largestNotepadFile ? TextEditor::Write : TextEditor::Notepad, *existing);
}

} // namespace kuvix::viewer
