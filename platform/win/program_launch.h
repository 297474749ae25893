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

// A command line of the old desktop, "program argument". The longest leading part of the
// line that names an existing file (the whole line, or the text before one of its blanks)
// is the program, so that an installed program keeps its name when its folder has blanks
// in it; the argument is the rest after that blank, exactly as it stands, and there is
// none when the whole line is the program. When no leading part names a file, the program
// is the text up to the first blank.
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
// does not wait for it. It runs in the working folder when one is given, else in the
// current folder of this program.
int winExec(std::string_view commandLine, ShowCommand show, std::string_view workingFolder = {});
int launchProgram(std::string_view program, const std::optional<std::string>& argument, ShowCommand show,
                  std::string_view workingFolder = {});

} // namespace kuvix::win
