#pragma once
// The files the panel loaded last, newest first, for its "Recent" button. The list is kept
// in a file of its own beside the settings file (recent_files_file.h), so that 3d_ini.dat
// keeps its lines.
#include <cstddef>
#include <string>
#include <vector>

namespace kuvix::viewer {

inline constexpr std::size_t recentFilesKept = 9;

struct RecentFiles {
    std::vector<std::string> paths; // absolute, newest first, each once, at most recentFilesKept
};

// Puts the path at the front: once in the list, the oldest beyond recentFilesKept dropped.
void rememberFile(RecentFiles& recent, const std::string& path);

// The pop-up menu's item string: one "&N path" item for each file, or a greyed heading
// when the list is empty. A "|" in a path, which would split the item, shows as "¦".
std::string recentMenuItems(const RecentFiles& recent, bool german);

} // namespace kuvix::viewer
