#pragma once
#include "platform/file/file_error.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kuvix::setup {

// Whether the name (found without regard to case, as the old file names were) is an
// existing regular file; a folder is not.
bool isExistingFile(std::string_view name);

// A script's whole content, or why it could not be read, with the system's error number
// (EINVAL for a file that is no regular file, EFBIG for one beyond scriptLimit).
struct WholeFile {
    std::string text;
    std::optional<FileError> error;
};
WholeFile readWholeFile(const std::string& path);

// The longest script read: far more than the suite's scripts of a few hundred bytes.
inline constexpr std::uint64_t scriptLimit = std::uint64_t(1) << 20;

// The current folder, without a final "/".
std::string currentFolder();

} // namespace kuvix::setup
