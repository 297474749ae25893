#pragma once
#include <string>

namespace kuvix {

// Why a file could not be read, written or copied: the system's error number (EINVAL for
// a file that is no regular file, EFBIG for one beyond the caller's limit) and a short
// description (the system's text, e.g. "No space left on device", or "not a regular file").
struct FileError {
    int number = 0;
    std::string reason;
    friend bool operator==(const FileError&, const FileError&) = default;
};

} // namespace kuvix
