#pragma once
// The one rule by which the suite writes a file: 3DL files, the settings, PLG exports,
// saved views, bitmaps, metafiles, win.ini, desktop entries and the files setup copies.
// A failure half-way, a full disk or a kill during the write never destroys what was there
// before. This module sits below every other level (it links nothing of ours), so the
// drawing layer, core, the window layer and setup all write through it.
#include "platform/file/file_error.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kuvix {

// Writes the pieces, in order and byte for byte, to a new file in the target's folder and,
// once all of it is on disk, renames that over the target. The new file has no name while it
// is written (O_TMPFILE), so a write ended half-way by a kill, a file-size limit or a power
// loss leaves nothing behind; it is named ".NAME.kuvix-XXXXXX.tmp" only for the rename.
// Where the file system has no unnamed files, it is written under that name instead.
// - An existing target that the user may not write (no write permission, or marked read
//   only by having no write bit at all, which holds for the superuser too) is refused with
//   the system's reason ("Permission denied") and left as it is.
// - An existing target that is no regular file (a FIFO, a device) is refused: "not a
//   regular file".
// - A file that is replaced keeps its permission bits, and its owner and group where the
//   system allows the writer to give them (the superuser saving another user's file); a
//   new one gets those of the file mode mask and the writer's.
// - A file that is replaced is a new file: another hard link to the old one keeps the old
//   text.
// - A symbolic link keeps pointing where it did: the file it names (through any chain of
//   links) is replaced, or made when it does not exist yet.
// - No file is ever removed that a write did not make. After a successful write, files
//   with exactly the temporary name of the target that a killed write left (regular files
//   of this user, unchanged for staleTemporaryAge) are removed.
// On any failure the target is untouched, the temporary file is gone, and the result is
// a short description of the failure (the system's text, e.g. "No space left on device");
// on success the result is empty. Callers put the file name in front of it for the user.
[[nodiscard]] std::optional<std::string> writeFileAtomically(const std::string& path,
                                                             std::span<const std::string_view> pieces);

[[nodiscard]] std::optional<std::string> writeFileAtomically(const std::string& path, std::string_view text);

// writeFileAtomically for a caller that shows the system's error number (the installer).
[[nodiscard]] std::optional<FileError> writeFileAtomicallyNumbered(const std::string& path, std::string_view text);

// Copies a regular file by the same rule: the source is read as readRegularFile reads it
// (a FIFO or device is refused), its bytes go into the temporary file, which takes the
// source's permission bits and modification time before it is renamed over the
// destination. So an installed program stays executable, and a second installation of the
// same release finds the dates equal. Nothing is done when both names lead to the same
// file (setup run in the folder it installs to).
[[nodiscard]] std::optional<FileError> copyFileAtomically(const std::string& source, const std::string& destination);

// The largest file copyFileAtomically copies, which it holds in memory: far more than any
// program, help text or object of the suite.
inline constexpr std::uint64_t copyLimit = std::uint64_t(256) << 20;

// How long a temporary file must have been left alone before a later write of the same
// name takes it for the remains of a killed write: longer than any write takes, so a
// write running at the same time in another program keeps its file.
inline constexpr std::chrono::minutes staleTemporaryAge{5};

} // namespace kuvix
