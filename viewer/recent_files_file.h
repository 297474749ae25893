#pragma once
// The recent-files list on disk: one absolute path per line (LF), newest first, in the
// folder of the settings file. A missing or unreadable file is an empty list; lines that
// are empty or not absolute are skipped, since they can only be damage.
#include "viewer/recent_files.h"

#include <optional>
#include <string>

namespace kuvix::viewer {

inline constexpr const char* recentFilesName = "3d_recent.dat";

RecentFiles readRecentFiles(const std::string& path);

// Written all or nothing; the failure's description, or none.
std::optional<std::string> writeRecentFiles(const std::string& path, const RecentFiles& recent);

} // namespace kuvix::viewer
