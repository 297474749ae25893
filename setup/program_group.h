#pragma once
// The program group script "pm_ini.inf": the commands of the program group server, one or
// more to a line, with these markers:
//
//   "@@"         the installation folder (with its final "/")
//   "@#" d c     a language marker, d a digit and c any character: for the language of
//                number d the four characters go, for any other language everything from
//                the marker up to and including the next line break goes
//   "@/@"        one blank
//
// Line breaks are then removed, so that all commands form one execute request.
#include "setup/setup_desktop.h"
#include "setup/setup_state.h"

#include <optional>
#include <string>
#include <string_view>

namespace kuvix::setup {

std::string transformGroupCommands(std::string_view script, std::string_view installFolder, SetupLanguage language);

// Talks to the program group server (PROGMAN) by DDE and has it create the group that
// "pm_ini.inf" of the source folder describes; the group created goes into the record.
void createProgramGroup(const SetupDesktop& desktop, SetupState& state);

// A conversation with the program group server and, when commands are given, one execute
// request: none when no server answers, else whether it carried the commands out.
std::optional<bool> talkToProgramManager(const SetupDesktop& desktop, SetupState& state,
                                         const std::optional<std::string>& commands);

} // namespace kuvix::setup
