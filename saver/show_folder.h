#pragma once
// Where the show's files are: the folder named in win.ini, used as a prefix of the file
// names, and the folder taken when win.ini names none.
#include <string>

namespace kuvix::saver {

// The prefix the file names are formed with: a name that is an existing folder gets its
// final "/" ("…/run/demo" is the folder demo); any other text stays a plain prefix, so that
// "…/3D" still finds "…/3Ddemo.3dl".
std::string showFolderPrefix(std::string folder);

// The folder of the show when win.ini names none: the installation folder that the
// installation marker in the Windows folder names, when it holds 3DL files (setup puts the
// demonstration objects there); else share/kuvix/demo beside the program's bin/ folder, when
// it holds them (a system-wide installation); else the Windows folder. Ends in "/".
std::string defaultShowFolder(const std::string& windowsDir, const std::string& executableDir);

} // namespace kuvix::saver
