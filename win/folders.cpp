#include "win/folders.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace kuvix::win {

namespace {

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string withoutFinalSlash(std::string folder)
{
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}

// Creating is best effort: a folder that cannot be made shows up as the failure of the
// file operation that needs it, which reports it.
void create(const std::string& folder)
{
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
}

} // namespace

std::string windowsDirectory()
{
    std::string folder = environment("KUVIX_WINDOWS_DIR");
    if (folder.empty()) {
        std::string configHome = environment("XDG_CONFIG_HOME");
        // XDG base directories are absolute; a relative one is ignored.
        if (configHome.empty() || configHome.front() != '/') {
            configHome = environment("HOME") + "/.config";
        }
        folder = withoutFinalSlash(configHome) + "/kuvix";
    }
    folder = withoutFinalSlash(folder);
    create(folder);
    return folder;
}

std::string systemDirectory()
{
    std::string folder = windowsDirectory() + "/system";
    create(folder);
    return folder;
}

} // namespace kuvix::win
