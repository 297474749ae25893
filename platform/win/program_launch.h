#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace kuvix::win {

// How the started program should show its window. Desktop programs decide that
// themselves, so the value is accepted and not passed on.
enum class ShowCommand { Show, ShowNormal, ShowMaximised, ShowMinimised };

// Launch results keep the old meaning: 32 or more is success, anything below an error.
namespace launch {
inline constexpr int success = 33;
inline constexpr int fileNotFound = 2;
inline constexpr int accessDenied = 5; // the file exists but cannot be executed
} // namespace launch

// A command line of the old desktop, "program argument". When the whole line names an
// existing file, that file is the program and there is no argument; otherwise the program
// is the text up to the first blank and the argument the rest, exactly as it stands.
struct CommandLine {
    std::string program;
    std::optional<std::string> argument;
};
CommandLine splitCommandLine(std::string_view commandLine);

// The executable a program name stands for. "notepad.exe", "write.exe" and "pbrush.exe"
// (any case) are the desktop's text editor, word processor and paint program:
// $KUVIX_TEXT_EDITOR, $KUVIX_WORD_PROCESSOR, $KUVIX_PAINT_PROGRAM when set (the whole value
// is the program), else xdg-open. Any other name is that executable: a name with a folder
// as it is (found without regard to case), one without a folder on $PATH. "" when there
// is no such executable.
std::string resolveProgram(std::string_view program);

// WinExec: starts the program with the argument as one argument, without a shell, and
// does not wait for it.
int winExec(std::string_view commandLine, ShowCommand show);
int launchProgram(std::string_view program, const std::optional<std::string>& argument, ShowCommand show);

} // namespace kuvix::win
