/*
 * Finds the user's own folder, fills it with demo objects when it is new, and makes it the current
 * folder. enterUserFolderOf joins the parts: userFolderPath names the folder, demoFolderCandidates
 * the sources, and enterUserFolder does the work. The two enter functions return the failure as
 * text and an empty optional on success, while an empty optional from userFolderPath means that no
 * folder could be named.
 */
#include "shell/user_folder.h"

#include "platform/file/atomic_file.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace kuvix {

namespace fs = std::filesystem;

namespace {

bool isDemoObject(const fs::path& path)
{
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return extension == ".3DL";
}

std::vector<fs::path> demoObjectsIn(const std::string& folder)
{
    std::vector<fs::path> objects;
    std::error_code error;
    // A folder that is missing or cannot be read gives an empty list and no exception.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file(error) && isDemoObject(it->path()))
            objects.push_back(it->path());
    // A directory is listed in no set order; sorting fixes the order of copying.
    std::sort(objects.begin(), objects.end());
    return objects;
}

} // namespace

std::optional<std::string> userFolderPath(const char* dataHome, const char* home)
{
    // A relative XDG_DATA_HOME is passed over: "data" with the home "/home/u" gives
    // "/home/u/.local/share/kuvix".
    if (dataHome && *dataHome == '/')
        return (fs::path(dataHome) / "kuvix").string();
    if (home && *home)
        return (fs::path(home) / ".local/share/kuvix").string();
    return std::nullopt;
}

std::vector<std::string> demoFolderCandidates(const std::string& executableDir)
{
    if (executableDir.empty())
        return {};
    const fs::path dir(executableDir);
    // "/opt/k/build/bin" gives "/opt/k/build/share/kuvix/demo", then "/opt/k/data/demo".
    return {(dir.parent_path() / "share/kuvix/demo").string(),
            (dir.parent_path().parent_path() / "data/demo").string()};
}

std::optional<std::string> enterUserFolder(const std::string& folder, const std::vector<std::string>& demoFolders)
{
    std::error_code error;
    // A folder that exists is not filled again, so demo objects the user deleted do not come back.
    if (!fs::is_directory(folder, error)) {
        fs::create_directories(folder, error);
        if (error)
            return folder + ": " + error.message();
        for (const std::string& demoFolder : demoFolders) {
            const std::vector<fs::path> objects = demoObjectsIn(demoFolder);
            if (objects.empty())
                continue;
            for (const fs::path& object : objects)
                if (const auto failure = copyFileAtomically(object.string(), (fs::path(folder) / object.filename()).string()))
                    return (fs::path(folder) / object.filename()).string() + ": " + failure->reason;
            // The first candidate that holds objects is the only one copied from.
            break;
        }
    }
    fs::current_path(folder, error);
    if (error)
        return folder + ": " + error.message();
    return std::nullopt;
}

std::optional<std::string> enterUserFolderOf(const std::string& executableDir)
{
    const std::optional<std::string> folder = userFolderPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (!folder)
        return std::string("neither XDG_DATA_HOME nor HOME is set");
    return enterUserFolder(*folder, demoFolderCandidates(executableDir));
}

std::string executableDirectory()
{
    std::error_code error;
    // Linux keeps the running program's path in this link. If it cannot be read, the empty result
    // leaves demoFolderCandidates without sources.
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : executable.parent_path().string();
}

// A name relative to the starting folder has to pass through here before enterUserFolder changes
// the current folder.
std::string absoluteName(const std::string& name)
{
    std::error_code error;
    const fs::path absolute = fs::absolute(name, error);
    return error ? name : absolute.lexically_normal().string();
}

} // namespace kuvix
