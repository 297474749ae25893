#pragma once
// The folder a display program works in when the desktop's menu starts it: one per user,
// $XDG_DATA_HOME/kuvix (~/.local/share/kuvix), shared by kuvix, kuvplay and kuvsaver, so
// that they keep one settings file, the player can write its language switch and the
// file dialogs open among the user's objects. It is made the first time and given the demo
// objects installed with the suite. Started from a terminal, the programs keep the
// current folder, as they always did.
#include <optional>
#include <string>
#include <vector>

namespace kuvix {

// The option of the menu entries that asks for the user's folder.
inline constexpr const char* userFolderOption = "--user-folder";

// $XDG_DATA_HOME/kuvix, else $HOME/.local/share/kuvix; none without either. A relative
// $XDG_DATA_HOME is ignored, as the desktop's rules say.
std::optional<std::string> userFolderPath(const char* dataHome, const char* home);

// Where the installed demo objects are, seen from the program's folder: share/kuvix/demo
// beside its bin/ folder once installed, data/demo of the source tree in a build.
std::vector<std::string> demoFolderCandidates(const std::string& executableDir);

// Makes the folder when it does not exist yet (with its parents) and copies the demo
// objects (*.3DL of the first candidate that has some) into it, then makes it the current
// folder. Returns the failure's description, or none.
std::optional<std::string> enterUserFolder(const std::string& folder, const std::vector<std::string>& demoFolders);

// The user's folder entered for a program started with userFolderOption: the failure's
// description when it could not be made or entered, or none.
std::optional<std::string> enterUserFolderOf(const std::string& executableDir);

// The folder of the running program ("" when the system does not tell).
std::string executableDirectory();

// A name given on the command line, made absolute against the folder it was typed in, so
// that it still names its file once the program works in the user's folder.
std::string absoluteName(const std::string& name);

} // namespace kuvix
