#pragma once
#include "viewer/program.h"

namespace kuvix::viewer {

// Fills the names that depend on the language: the version line, the information text and
// the help file. When the help file of the current language is missing from the program
// folder, a notice says so and the other language's file is used.
void setLanguageNames(Program& program);

// The "Help" button: the help viewer shows the help file from the program folder. The
// viewer itself reports a missing file.
void helpCommand(Program& program);

inline constexpr const char* germanHelpFile = "Kuvix!d.hlp";
inline constexpr const char* englishHelpFile = "Kuvix!e.hlp";

} // namespace kuvix::viewer
