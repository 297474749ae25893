#pragma once
// The desktop's application for plain text, which stands for the old desktop's text editor
// and word processor. A file is not handed to xdg-open for them: xdg-open picks the
// application of the file's own type, and a 3DL object file has a type of its own whose
// application is normally kuvix itself, so editing the object file would start a second
// kuvix instead of an editor.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kuvix::win {

// The command of a desktop entry for one file: the words of the Exec key of its
// [Desktop Entry] group, split as desktops split it (see commandWords) after the entry's
// own escapes (\s, \t, \n, \r, \\). The first of %f, %F, %u or %U standing as a word is
// where the file goes (`fileAt`); without one the file goes last. Other field codes (%i,
// %c, %k and the rest) are dropped, "%%" is a "%". An entry that runs in a terminal
// (Terminal=true) is started through x-terminal-emulator -e. Nothing when the group has no
// Exec key, its quoting is not closed, or no word is left.
struct DesktopEntryCommand {
    std::vector<std::string> words;
    std::size_t fileAt = 0;
};
std::optional<DesktopEntryCommand> desktopEntryCommand(std::string_view entry);

// The text of the entry of the desktop's default application for a type, as the program
// xdg-mime (its executable given) names it, from the applications folders of $XDG_DATA_HOME and $XDG_DATA_DIRS (absolute
// folders only; their defaults when unset). Nothing when xdg-mime is missing, names no
// application, names one that is not a plain entry name, or its entry is not found.
std::optional<std::string> defaultApplicationEntry(std::string_view type, const std::string& xdgMime);

} // namespace kuvix::win
