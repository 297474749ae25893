#include "setup/setup_files.h"

#include "platform/win/file_lookup.h"

#include <filesystem>

namespace kuvix::setup {

bool isExistingFile(std::string_view name)
{
    std::error_code error;
    const std::optional<std::string> found = win::findExisting(name);
    return found && std::filesystem::is_regular_file(*found, error);
}

std::string currentFolder()
{
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    return error ? std::string("/") : current.string();
}

} // namespace kuvix::setup
