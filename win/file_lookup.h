#pragma once
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kuvix::win {

// File names of the old desktop ignore case. A name is looked up as given first; when it
// does not exist, each part of it that is missing is matched without regard to case in
// its folder (DEMO.3DL finds demo.3dl). Returns the name as it exists on disk, or none.
std::optional<std::string> findExisting(std::string_view name);

// The name to open: the existing file as findExisting finds it, else the name as given,
// so that a file to be created keeps the name the program chose.
std::string resolveName(std::string_view name);

bool fileExists(std::string_view name);

// A listing such as "folder/*.3DL": the text after the last "/" is a pattern of "*" and
// "?" matched without regard to case, the text before it the folder (the current folder
// when there is no "/"). Regular files only, hidden ones (a leading ".") left out; names
// without the folder, sorted, at most `limit`.
std::vector<std::string> findFiles(std::string_view pattern,
                                   std::size_t limit = std::numeric_limits<std::size_t>::max());

// Whether a name matches a pattern of "*" and "?" without regard to case; a pattern
// ending in ".*" also matches names without an extension ("*.*" matches every name).
bool matchesPattern(std::string_view name, std::string_view pattern);

} // namespace kuvix::win
