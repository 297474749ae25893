#pragma once
#include "core/settings/language.h"

#include <string>
#include <string_view>

namespace kuvix::win {

class Application;

enum class HelpCommand { Index, Quit };

// The help engine (WinHelp): a window of its own that shows a help file, an HTML page,
// from its start (Index), or closes (Quit). A missing file is said in the window, in the
// language given. Returns false only when the window could not be shown.
bool winHelp(Application& app, std::string_view helpFile, HelpCommand command, Language language);

// What the help viewer shows, for tests: its caption and its plain text ("" when closed).
std::string helpViewerCaption(const Application& app);
std::string helpViewerText(const Application& app);

} // namespace kuvix::win
