#pragma once
#include "viewer/program.h"

#include <string>

namespace kuvix::win {
struct Message;
}

namespace kuvix::viewer {

// The spine of kuvix: start-up, the control panel's loop and the shut-down.
//
// Start-up finds the Windows and program folders, sets the default options, reads the
// settings (which also sets the language's names and loads the file named there), creates
// and shows the panel; the loop then dispatches the panel's commands by control id until
// the quit button or a close request; the shut-down writes the editor's transfer file
// again when it is the current file, and writes the settings.
int startProgram(Program& program, const std::string& executableDir);

// The steps, for the program and its tests.
void startUp(Program& program, const std::string& currentDir, const std::string& executableDir);
void runMainLoop(Program& program);
// Handles one message taken by the main loop.
void dispatchMessage(Program& program, const win::Message& message);
void shutDown(Program& program);

// The settings file in the current folder: read (with the language's names and the file
// named there loaded, or the start object built) and written.
void readProgramSettings(Program& program);
void writeProgramSettings(Program& program);

// Loads the file the settings name: as 3DL when its first line begins with "BEGIN", or its
// name ends in "3DL" or "TXT", or has no "." at all; otherwise as a PLG import. A missing
// file, or none named, gives the start object and keeps the name.
void loadStartFile(Program& program);

// The buttons "Load" and "Save".
void loadCommand(Program& program);
void saveCommand(Program& program);

// The size the view is fitted to when a file is loaded: the view window's client size
// once it has been open, else the screen's.
void fitBufferSize(const Program& program, int& width, int& height);

inline constexpr const char* transferFileName = "noname.txt";

// Writes the scene to the transfer file again, so that it matches what is shown.
void writeTransferFile(Program& program);

} // namespace kuvix::viewer
