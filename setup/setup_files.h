#pragma once
#include <string>
#include <string_view>

namespace kuvix::setup {

// Whether the name (found without regard to case, as the old file names were) is an
// existing regular file; a folder is not.
bool isExistingFile(std::string_view name);

// A file's whole content, or the errno of a failed read.
struct WholeFile {
    std::string text;
    int error = 0;
};
WholeFile readWholeFile(const std::string& path);

// The current folder, without a final "/".
std::string currentFolder();

} // namespace kuvix::setup
