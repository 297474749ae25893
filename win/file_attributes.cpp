/*
 * Turns what the file system says about a name into old-style attribute bits, after finding the
 * name without regard to case.
 */
#include "win/file_attributes.h"

#include "win/file_lookup.h"

#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace kuvix::win {

std::optional<unsigned> fileAttributes(std::string_view name)
{
    const std::optional<std::string> found = findExisting(name);
    if (!found) {
        return std::nullopt;
    }
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(*found, error);
    if (error) {
        return std::nullopt;
    }
    unsigned bits = 0;
    if (std::filesystem::is_directory(status)) {
        bits |= attribute::directory;
    } else {
        bits |= attribute::archive;
    }
    // Asks the system instead of reading mode bits, so a file on a read-only mount counts as well.
    if (::access(found->c_str(), W_OK) != 0) {
        bits |= attribute::readOnly;
    }
    const std::string leaf = std::filesystem::path(*found).lexically_normal().filename().string();
    // The names "." and ".." begin with a dot too but hide nothing.
    if (!leaf.empty() && leaf.front() == '.' && leaf != "." && leaf != "..") {
        bits |= attribute::hidden;
    }
    return bits;
}

} // namespace kuvix::win
