#pragma once
// Texts that reach a message box or a caption may come from a file: an object name of
// millions of letters, a line of a damaged file. Laid out whole they would keep the
// program busy for seconds and fill the screen with nothing anybody reads, so they are cut
// to what a person reads in a box: lines of at most readableLineLength characters, at most
// readableLineCount lines, each cut marked by an ellipsis ("…").
#include <cstddef>
#include <string>
#include <string_view>

namespace kuvix::win {

inline constexpr std::size_t readableLineLength = 256;
inline constexpr std::size_t readableLineCount = 40;

// The text with every line (ended by LF, CR LF kept as it is) cut after readableLineLength
// characters and the lines after the first readableLineCount left out; characters are
// counted as UTF-8 sequences and never split. Shorter texts come back unchanged.
std::string readableText(std::string_view text);

// A caption (a window's title) of at most readableLineLength characters.
std::string readableCaption(std::string_view caption);

} // namespace kuvix::win
