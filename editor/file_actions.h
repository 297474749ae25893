#pragma once
// The editor's commands on whole scenes and files.
#include "convert/load_rule.h"
#include "editor/session.h"

namespace kuvix::editor {

inline constexpr std::int32_t editorPointReserve = 500;
inline constexpr std::int32_t editorLineReserve = 300;

// The scene as a new, empty one: room for 500 points, 300 lines of 38 points, span 1000.
void makeNewScene(Editor& editor);

// Menu 1 (and the sheet's close box): asks first when there are points.
void newSceneCommand(Editor& editor);
// Menu 2, button 100: the load dialog with the GEM filter, then the reader the name asks for.
void loadCommand(Editor& editor);
// Reads a named file into the editor by the load rule; a missing one gives the new scene.
// Opening the editor reads the current file again (LoadRule::Reload), Load takes what the
// dialog chose (LoadRule::Editor).
void readIntoEditor(Editor& editor, const std::string& name, LoadRule rule);
// What follows every load: large objects scaled into 1000, fitted, the preview opened.
void afterLoad(Editor& editor);
// Menu 3: the save dialog, then 3DL or PLG by the name's ending.
void saveCommand(Editor& editor);
// Menu 5: a bitmap behind the sheet.
void stencilCommand(Editor& editor);
// Menu 6.
void importMetafileCommand(Editor& editor);
// Button 101: the scene's text in the text editor.
void textViewCommand(Editor& editor);
// Menu 52.
void syntaxAnalysisCommand(Editor& editor);

// Writes the transfer file with the editor's writer; a failure is reported and false.
bool writeTransferFile(Editor& editor);

} // namespace kuvix::editor
