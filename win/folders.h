#pragma once
#include <string>

namespace kuvix::win {

// The Windows folder: $KUVIX_WINDOWS_DIR, else $XDG_CONFIG_HOME/kuvix (default
// ~/.config/kuvix), created on first use. Returned without a final "/", as
// GetWindowsDirectory returns it.
std::string windowsDirectory();

// The system folder: the system/ folder inside the Windows folder, created on first use.
std::string systemDirectory();

} // namespace kuvix::win
