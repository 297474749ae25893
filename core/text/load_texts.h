#pragma once
// The texts a 3DL load shows while it reads a file's bytes and when it cannot: the reader
// and the view dialog, which reads the current file as the reader does, show the same.
#include "core/messages/messages.h"
#include "core/settings/options.h"

#include <cstdint>
#include <string>

namespace kuvix {

// The progress window's title: "Lade 3DL-Datei: NAME" with the file's name without its folder.
std::string loadProgressTitle(Language language, const std::string& path);
// The progress text while the bytes are read.
const char* loadingText(Language language);
// The file could not be opened or read.
Notice loadError(const std::string& path);
// The file is longer than a 3DL file may be (limit bytes): the load error and the limit.
Notice fileTooLarge(const std::string& path, std::int64_t limit);

} // namespace kuvix
