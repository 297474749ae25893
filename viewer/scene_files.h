#pragma once
#include "viewer/program.h"

namespace kuvix::viewer {

// The files the panel reads and writes: the settings file, the file it names, the files of
// the buttons "Load" and "Save", and the editor's transfer file.

// The settings file in the current folder: read (with the language's names and the file
// named there loaded, or the start object built) and written.
void readProgramSettings(Program& program);
void writeProgramSettings(Program& program);

// Loads the file the settings name, by the load rule's Reload variant (convert/load_rule.h):
// as 3DL by its first line or its name, otherwise as a PLG import. A missing file, or none
// named, gives the start object and keeps the name.
void loadStartFile(Program& program);

// The buttons "Load" and "Save". Load reads the chosen file by the load rule's Panel
// variant; a file it finds no reader for leaves the scene, under the chosen name.
void loadCommand(Program& program);
void saveCommand(Program& program);

// The size the view is fitted to when a file is loaded: the view window's client size
// once it has been open, else the screen's.
void fitBufferSize(const Program& program, int& width, int& height);

inline constexpr const char* transferFileName = "noname.txt";

// Writes the scene to the transfer file again, so that it matches what is shown.
void writeTransferFile(Program& program);

} // namespace kuvix::viewer
