#pragma once
#include <string>

namespace kuvix {

// The bytes of a file, unchanged. Throws ImportFailure when it cannot be opened or read.
std::string readWholeFile(const std::string& path);

} // namespace kuvix
