#include "viewer/recent_files_file.h"

#include "platform/file/atomic_file.h"
#include "platform/file/regular_file.h"

#include <sstream>

namespace kuvix::viewer {

namespace {

// Far more than nine paths of the longest a system allows.
constexpr std::uint64_t recentFileLimit = 64 * 1024;

} // namespace

RecentFiles readRecentFiles(const std::string& path)
{
    RecentFiles recent;
    const FileBytes file = readRegularFile(path, recentFileLimit);
    if (!file.done())
        return recent;
    std::istringstream lines(file.bytes);
    std::string line;
    std::vector<std::string> paths;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line.front() == '/')
            paths.push_back(line);
    }
    // Oldest first into the list, so that duplicates and the limit follow the one rule.
    for (auto it = paths.rbegin(); it != paths.rend(); ++it)
        rememberFile(recent, *it);
    return recent;
}

std::optional<std::string> writeRecentFiles(const std::string& path, const RecentFiles& recent)
{
    std::string text;
    for (const std::string& file : recent.paths)
        text += file + '\n';
    return writeFileAtomically(path, text);
}

} // namespace kuvix::viewer
