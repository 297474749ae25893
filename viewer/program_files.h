#pragma once
#include "viewer/program.h"

#include <optional>
#include <string>
#include <string_view>

namespace kuvix::viewer {

inline constexpr const char* installationMarker = "Kuvix!20.inf";

// Where the help and information files are. The installation marker in the Windows folder
// names the installation folder in its first field (up to the first comma or the line end),
// which is taken unchanged and so must end in "/". Without a marker, the current folder is
// used when it holds one of the help or information files; otherwise the folder the
// program's files were installed to beside the program (its own folder in a build, or
// share/kuvix next to its bin/ folder); and when none holds them, the current folder.
std::string findProgramDir(const std::string& windowsDir, const std::string& currentDir,
                           const std::string& executableDir);

// The first field of the marker's first line.
std::string markerField(std::string_view firstLine);

// The path of a file of the program folder, found without regard to the case of its name
// when it does not exist under the exact name; nothing when it is not there.
std::optional<std::string> findProgramFile(const ProgramPaths& paths, std::string_view name);

// A folder name as the program keeps it: with a final "/".
std::string withFinalSlash(std::string folder);

} // namespace kuvix::viewer
