/*
 * Answers the installer's file questions without throwing on an ordinary failure: a missing name
 * gives false, an unreadable script its error, an unavailable current folder "/".
 */
#include "setup/setup_files.h"

#include "platform/file/regular_file.h"
#include "win/file_lookup.h"

#include <cerrno>
#include <filesystem>

namespace kuvix::setup {

bool isExistingFile(std::string_view name)
{
    std::error_code error;
    const std::optional<std::string> found = win::findExisting(name);
    // The name found may differ in case from the one asked for, so the check uses *found.
    return found && std::filesystem::is_regular_file(*found, error);
}

WholeFile readWholeFile(const std::string& path)
{
    FileBytes file = readRegularFile(path, scriptLimit);
    if (!file.done()) {
        return {{}, file.failure()};
    }
    return {std::move(file.bytes), std::nullopt};
}

std::string currentFolder()
{
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    return error ? std::string("/") : current.string();
}

} // namespace kuvix::setup
