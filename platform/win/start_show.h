#pragma once
#include "platform/win/application.h"
#include "platform/win/program_launch.h"
#include "platform/win/window.h"

#include <optional>
#include <string_view>

namespace kuvix::win {

// The show command a program is started with. The old desktop handed it to the program,
// which gave it to its main window when it showed it first; a launch here passes it in the
// started program's environment, under this name, as "maximised" or "minimised". A plain
// start (Show, ShowNormal) passes none, and a value this program was itself started with
// is never handed on.
inline constexpr const char* showCommandVariable = "KUVIX_SHOW_COMMAND";

// The value a launch with this show command passes; none for a plain start.
std::optional<std::string_view> showCommandValue(ShowCommand show);

// The state the program's main window is shown in first: Maximised or Minimised when the
// program was started so, else Normal. The Application takes it from the environment when
// it starts and removes it there, so the programs this one starts do not inherit it.
ShowState startShowState(const Application& app);

// Reads the variable into the application's state and removes it from the environment;
// the Application's start runs it.
void takeStartShowState(Application& app);

} // namespace kuvix::win
