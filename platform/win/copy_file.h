#pragma once
// Files the installer puts in place are replaced whole or not at all: a copy that fails
// half-way leaves the file that was there before.
#include <string>
#include <string_view>

namespace kuvix::win {

// Copies the source's bytes into a temporary file in the destination's folder and renames
// that over the destination once all of it is written. The copy keeps the source's
// permission bits and its modification time, so an installed program stays executable
// and a second installation of the same release finds the dates equal. Nothing is done
// when both names are the same file. Returns 0, or the errno of the failure; on failure
// the destination is as it was.
int copyFile(const std::string& source, const std::string& destination);

// Writes the text as the whole new content of the file, by the same rule. Returns 0 or
// the errno of the failure.
int writeWholeFile(const std::string& path, std::string_view text);

} // namespace kuvix::win
