#include "saver/show_folder.h"

#include "platform/file/regular_file.h"
#include "platform/win/file_lookup.h"

#include <filesystem>

namespace kuvix::saver {

namespace {

namespace fs = std::filesystem;

// The name of the installation marker that setup writes into the Windows folder; its first
// field (up to a comma or the line's end) is the installation folder, ending in "/".
constexpr const char* installationMarker = "Kuvix!20.inf";

std::string withFinalSlash(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

bool holdsObjects(const std::string& folder)
{
    return !folder.empty() && !win::findFiles(folder + "*.3DL", 1).empty();
}

} // namespace

std::string showFolderPrefix(std::string folder)
{
    std::error_code error;
    if (!folder.empty() && folder.back() != '/' && fs::is_directory(folder, error))
        folder += '/';
    return folder;
}

std::string defaultShowFolder(const std::string& windowsDir, const std::string& executableDir)
{
    const FileBytes marker = readFileStart((fs::path(windowsDir) / installationMarker).string(), 4096);
    if (marker.done()) {
        const std::string& line = marker.bytes;
        const std::string installed = withFinalSlash(line.substr(0, line.find_first_of(",\r\n")));
        if (holdsObjects(installed))
            return installed;
    }
    if (!executableDir.empty()) {
        const std::string shared =
            withFinalSlash((fs::path(executableDir) / ".." / "share" / "kuvix" / "demo").lexically_normal().string());
        if (holdsObjects(shared))
            return shared;
    }
    return withFinalSlash(windowsDir);
}

} // namespace kuvix::saver
