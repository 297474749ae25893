#pragma once
#include "core/host.h"
#include "core/settings.h"

#include <string>

namespace kuvix {

enum class LoadDialogFilter { WithoutGem, WithGem };

// The object load dialog, for an import or export called without a path: the chosen
// path, or an empty one when the user cancelled.
std::string askForFileToLoad(Host& host, const Settings& settings, LoadDialogFilter filter);

} // namespace kuvix
