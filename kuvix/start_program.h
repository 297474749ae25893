#pragma once
#include "kuvix/kuvix.h"

#include <optional>
#include <string>

namespace kuvix::win {
struct Message;
}

namespace kuvix::spine {

// The spine of kuvix: start-up, the control panel's loop and the shut-down.
//
// Start-up finds the Windows and program folders, sets the default options, reads the
// settings (which also sets the language's names and loads the file named there), creates
// and shows the panel; the loop then dispatches the panel's commands by control id until
// the quit button or a close request; the shut-down writes the editor's transfer file
// again when it is the current file, and writes the settings.
// A file given on the command line is loaded instead of the one the settings name.
int startProgram(Kuvix& kuvix, const std::string& executableDir,
                 const std::optional<std::string>& givenFile = std::nullopt);

// The steps, for the program and its tests.
void startUp(Kuvix& kuvix, const std::string& currentDir, const std::string& executableDir,
             const std::optional<std::string>& givenFile = std::nullopt);
void runMainLoop(Kuvix& kuvix);
// Handles one message taken by the main loop.
void dispatchMessage(Kuvix& kuvix, const win::Message& message);
void shutDown(Kuvix& kuvix);

} // namespace kuvix::spine
