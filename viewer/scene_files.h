#pragma once
#include "viewer/program.h"

#include <optional>
#include <string>
#include <vector>

namespace kuvix::viewer {

// The files the panel reads and writes: the settings file, the file it names, the files of
// the buttons "Load" and "Save", and the editor's transfer file.

// The settings file in the current folder: read (with the language's names and the file
// named there loaded, or the start object built) and written. A file given on the command
// line is loaded instead of the one the settings name, as the load button would load it.
// The recent-files list beside the settings file is read too.
void readProgramSettings(Program& program, const std::optional<std::string>& givenFile = std::nullopt);
void writeProgramSettings(Program& program);

// Loads the file the settings name, by the load rule's Reload variant (convert/load_rule.h):
// as 3DL by its first line or its name, otherwise as a PLG import. A missing file, or none
// named, gives the start object and keeps the name.
void loadStartFile(Program& program);

// The buttons "Load" and "Save". Load reads the chosen file by the load rule's Panel
// variant; a file it finds no reader for leaves the scene, under the chosen name.
void loadCommand(Program& program);

// What the load button does with a chosen name: it becomes the current file and is read
// by the load rule's Panel variant; a file that was read goes to the front of the
// recent-files list. The panel is not refreshed.
void loadNamedFile(Program& program, const std::string& name);

// The same for a name from elsewhere (the command line, a drop on the panel, the
// recent-files list), which no dialog has checked: a file that does not exist is said in
// a message and nothing changes, except that it leaves the recent-files list. Returns
// whether the file existed.
bool loadOutsideFile(Program& program, const std::string& name);

// The button "Recent files...": the list in a pop-up menu below the button; a chosen
// file loads as loadNamedFile loads it, and the panel is refreshed.
void recentCommand(Program& program);

// Files dropped on the panel: the first loads as loadNamedFile loads it (the panel shows
// one file), and the panel is refreshed.
void dropCommand(Program& program, const std::vector<std::string>& files);
void saveCommand(Program& program);

// The size the view is fitted to when a file is loaded: the view window's client size
// once it has been open, else the screen's.
void fitBufferSize(const Program& program, int& width, int& height);

inline constexpr const char* transferFileName = "noname.txt";

// Writes the scene to the transfer file again, so that it matches what is shown.
void writeTransferFile(Program& program);

} // namespace kuvix::viewer
