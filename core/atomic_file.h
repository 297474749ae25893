#pragma once
// Every file the programs write (3DL files, the settings, PLG exports, saved views) is
// written so that a failure half-way never destroys what was there before.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kuvix {

// Writes the pieces, in order and byte for byte, to a new temporary file in the target's
// folder and, once all of it is on disk, renames that over the target. A file that is
// replaced keeps its permissions; a symbolic link keeps pointing where it did and the file
// it names is replaced. On any failure the target is untouched, the temporary file is
// removed, and the result is a short description of the failure (the system's text, e.g.
// "No space left on device"); on success the result is empty.
[[nodiscard]] std::optional<std::string> writeFileAtomically(const std::string& path,
                                                             std::span<const std::string_view> pieces);

[[nodiscard]] std::optional<std::string> writeFileAtomically(const std::string& path, std::string_view text);

} // namespace kuvix
