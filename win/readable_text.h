#pragma once
// Texts that reach a message box or a caption may come from a file: an object name of
// millions of letters, a line of a damaged file. Laid out whole they would keep the
// program busy for seconds and fill the screen with nothing anybody reads, so they are cut
// to what a person reads in a box, each cut marked by an ellipsis ("…"):
// - a word (a run without blanks) longer than readableWordLength characters keeps its
//   start and its end around the ellipsis, so that a long path still shows its file name
//   and the box its text around the word;
// - a line longer than readableLineLength characters is cut at its end;
// - the lines after the first readableLineCount are left out.
#include <cstddef>
#include <string>
#include <string_view>

namespace kuvix::win {

inline constexpr std::size_t readableWordLength = 80;
inline constexpr std::size_t readableLineLength = 512;
inline constexpr std::size_t readableLineCount = 40;

// The text cut as above; lines end at LF (a CR before it stays). Characters are counted
// as UTF-8 sequences and never split. Texts within the lengths come back unchanged.
std::string readableText(std::string_view text);

// A caption (a window's title): its words as above, at most readableLineLength characters.
std::string readableCaption(std::string_view caption);

} // namespace kuvix::win
