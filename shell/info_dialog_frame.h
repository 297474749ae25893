#pragma once
// The window the information dialogs of kuvix and kuvplay share: the same size and frame,
// the same language row and the same two buttons under a top part of their own.
#include "shell/control_table.h"

#include <span>
#include <string>

namespace kuvix::win {
struct Application;
}

namespace kuvix {

namespace infoControl {
inline constexpr int versionText = 101;
inline constexpr int text = 107;
inline constexpr int close = 109;
inline constexpr int print = 110;
inline constexpr int english = 113;
inline constexpr int german = 114;
} // namespace infoControl

// A hidden dialog, centred on the screen, with the controls of top followed by the language
// row and the buttons "Print" and "Exit"; the language's radio button is checked.
win::Window* createInfoDialogFrame(win::Application& app, const std::string& caption,
                                   std::span<const ControlSpec> top, Language language);

} // namespace kuvix
