/*
 * Locates the folder of the help and information files and the files in it. findProgramDir tries
 * its sources in a fixed order and returns the first that fits; findProgramFile then looks up
 * single names in the folder kept in ProgramPaths.
 */
#include "viewer/program_files.h"

#include "platform/file/regular_file.h"

#include "win/file_lookup.h"
#include "viewer/language_names.h"

#include <array>
#include <filesystem>

namespace kuvix::viewer {

namespace {

namespace fs = std::filesystem;

bool holdsProgramFiles(const std::string& folder)
{
    static constexpr std::array names{germanHelpFile, englishHelpFile, "infodeut.txt", "infoengl.txt"};
    for (const char* name : names) {
        // With the error code a folder that cannot be examined counts as not holding the file
        // instead of throwing.
        std::error_code error;
        if (fs::is_regular_file(fs::path(folder) / name, error))
            return true;
    }
    return false;
}

} // namespace

std::string withFinalSlash(std::string folder)
{
    // "a" becomes "a/", "a/" stays, and an empty name becomes "/".
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

std::string markerField(std::string_view firstLine)
{
    // Without a comma or line end, end is npos and substr takes the whole text.
    const std::size_t end = firstLine.find_first_of(",\r\n");
    return std::string(firstLine.substr(0, end));
}

std::string findProgramDir(const std::string& windowsDir, const std::string& currentDir,
                           const std::string& executableDir)
{
    // Only the first line counts; the marker is read without waiting, as any file.
    const FileBytes marker = readFileStart((fs::path(windowsDir) / installationMarker).string(), 4096);
    // A marker that was read wins without a check that its folder holds the files.
    if (marker.done())
        return markerField(marker.bytes);
    const std::string current = withFinalSlash(currentDir);
    if (holdsProgramFiles(current))
        return current;
    // An empty name must not get here, since withFinalSlash would turn it into the root folder.
    if (!executableDir.empty()) {
        const std::array candidates{withFinalSlash(executableDir),
                                    withFinalSlash((fs::path(executableDir) / ".." / "share" / "kuvix").lexically_normal())};
        for (const std::string& candidate : candidates)
            if (holdsProgramFiles(candidate))
                return candidate;
    }
    return current;
}

std::optional<std::string> findProgramFile(const ProgramPaths& paths, std::string_view name)
{
    return win::findExisting(paths.programDir + std::string(name));
}

} // namespace kuvix::viewer
