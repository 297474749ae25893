#pragma once
#include <cstdint>
#include <string>

namespace kuvix {

// The largest file the importers take: 500 pieces of 30000 bytes, what the PLG import's
// chunks hold. The GEM import keeps to the same bound, so no file is ever read whole
// beyond what the suite's tables could use.
inline constexpr std::uint64_t importFileLimit = 500ULL * 30000;

// The bytes of a regular file of at most limit bytes, unchanged. The length is checked
// before anything is read, and a FIFO or device is refused without waiting. Throws
// ImportFailure when the file cannot be opened or read ("Cannot read NAME (reason)") or is
// longer than limit ("File too large (more than N bytes)").
std::string readWholeFile(const std::string& path, std::uint64_t limit = importFileLimit);

} // namespace kuvix
