/*
 * Keeps the list of recent files in order and turns it into a menu string whose item positions
 * match the list's indexes.
 */
#include "viewer/recent_files.h"

#include <algorithm>

namespace kuvix::viewer {

void rememberFile(RecentFiles& recent, const std::string& path)
{
    // The list's file holds one path a line: a name with a line break cannot be kept.
    if (path.empty() || path.find('\n') != std::string::npos || path.find('\r') != std::string::npos)
        return;
    // Erasing before inserting moves a known path to the front instead of listing it twice.
    std::erase(recent.paths, path);
    recent.paths.insert(recent.paths.begin(), path);
    if (recent.paths.size() > recentFilesKept)
        recent.paths.resize(recentFilesKept);
}

std::string recentMenuItems(const RecentFiles& recent, bool german)
{
    if (recent.paths.empty())
        return german ? "-Noch keine Datei geladen" : "-No file loaded yet";
    std::string items;
    for (std::size_t i = 0; i < recent.paths.size(); ++i) {
        if (i > 0)
            items += '|';
        // Numbers start at 1, so two paths give "&1 /a|&2 /b", while the index stays zero-based.
        items += '&' + std::to_string(i + 1) + ' ';
        for (const char c : recent.paths[i]) {
            if (c == '|')
                items += "\u00a6";
            else
                items += c;
        }
    }
    return items;
}

} // namespace kuvix::viewer
