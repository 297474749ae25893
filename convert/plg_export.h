#pragma once
#include "core/messages/host.h"
#include "core/model/scene.h"
#include "core/settings/settings.h"

#include <string>

namespace kuvix {

enum class ExportResult {
    Written,
    NotWritten, // the dialog was cancelled or the user kept the existing file
    Failed,     // reported to the user; an existing file is left as it was
};

// Writes the scene as one PLG object (see plgText). An empty path first asks for a file
// with the load dialog and takes the answer. An existing file is replaced only when the
// user agrees, and only once the whole text is written.
ExportResult exportPlg(std::string& path, const Scene& scene, const Settings& settings, Host& host);

} // namespace kuvix
