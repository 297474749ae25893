#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace kuvix::win {

// How the started program should show its main window. It is handed to the program in its
// environment (see start_show.h); the programs of this suite honour it, and others are free
// to ignore it.
enum class ShowCommand { Show, ShowNormal, ShowMaximised, ShowMinimised };

// Launch results keep the old meaning: 32 or more is success, anything below an error.
namespace launch {
inline constexpr int success = 33;
inline constexpr int fileNotFound = 2;
inline constexpr int accessDenied = 5; // the file exists but cannot be executed
} // namespace launch

// A command line of the old desktop, "program argument". A line that begins with one of
// the old program names (see resolveProgram) is always that program with the rest as its
// argument. Otherwise, when the line is an absolute name, its longest leading part that
// names an existing file (the whole line, or the text before one of its blanks) is the
// program, so that an installed program keeps its name when its folder has blanks in it;
// the argument is the rest after that blank, exactly as it stands, and there is none when
// the whole line is the program. In every other case the program is the text up to the
// first blank and the argument the rest, exactly as it stands.
struct CommandLine {
    std::string program;
    std::optional<std::string> argument;
};
CommandLine splitCommandLine(std::string_view commandLine);

// The executable a program name stands for. "notepad.exe", "write.exe" and "pbrush.exe"
// (any case) are the desktop's text editor, word processor and paint program:
// $KUVIX_TEXT_EDITOR, $KUVIX_WORD_PROCESSOR, $KUVIX_PAINT_PROGRAM when set. Unset, the
// text editor and the word processor are the desktop's application for plain text (see
// text_application.h), and xdg-open where the desktop names none; the paint program is
// xdg-open.
// Such a value is the program when it names an existing file as a whole; otherwise it is a
// command split into words as desktops split $EDITOR (see commandWords), the first word the
// program and the others its options, given in front of the file. Any other name is that executable: an absolute name as
// it is (found without regard to case), one without a folder on the absolute folders of
// $PATH. A program is never taken from the current folder: a relative name with a folder
// in it, or an empty or relative $PATH entry, finds nothing. "" when there is no such
// executable.
std::string resolveProgram(std::string_view program);

// The program that a launch of `program` tries, as a message names it to the user: for the
// old desktop names the chosen program ($KUVIX_TEXT_EDITOR … as set, else the desktop's
// program found for it, or "xdg-open"),
// for any other name that name.
std::string programTried(std::string_view program);

// WinExec: starts the program with the argument as one argument, without a shell, and
// does not wait for it. The desktop's programs get the options of their variable, then the
// argument, a file name, as one absolute name, so it never begins with "-" or "+". The program runs in the working
// folder when one is given, else in the current folder of this program.
int winExec(std::string_view commandLine, ShowCommand show, std::string_view workingFolder = {});
int launchProgram(std::string_view program, const std::optional<std::string>& argument, ShowCommand show,
                  std::string_view workingFolder = {});

} // namespace kuvix::win
