#pragma once
// The words of a command that the user put into a variable such as $KUVIX_TEXT_EDITOR
// ("/usr/bin/emacsclient --alternate-editor= -c"), split as desktops split $EDITOR and the
// Exec lines of their entries: blanks separate words; '…' keeps everything inside as it
// is; "…" keeps everything but a backslash before ", \, $ or `, which stands for that
// character; outside quotes a backslash keeps the next character as it is. Nothing else
// is read: no variables, no patterns, no commands; no shell ever sees the text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kuvix::win {

// The words, or nothing when a quotation is not closed (or the text ends in a lone
// backslash): such a value names no command that could be told from its letters.
std::optional<std::vector<std::string>> commandWords(std::string_view text);

} // namespace kuvix::win
