#include "win/program_launch.h"

#include "win/command_words.h"
#include "win/file_lookup.h"
#include "win/start_show.h"
#include "win/text_application.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>
#include <unistd.h>

namespace kuvix::win {

namespace {

bool sameName(std::string_view a, std::string_view b)
{
    return QString::compare(QString::fromUtf8(a.data(), qsizetype(a.size())),
                            QString::fromUtf8(b.data(), qsizetype(b.size())), Qt::CaseInsensitive) == 0;
}

// How a desktop program is found when its variable is not set.
enum class DesktopDefault { PlainTextApplication, ByTheFilesType };

struct DesktopProgram {
    std::string_view oldName;
    const char* variable;
    DesktopDefault fallback;
};

constexpr std::array desktopPrograms{
    DesktopProgram{"notepad.exe", "KUVIX_TEXT_EDITOR", DesktopDefault::PlainTextApplication},
    DesktopProgram{"write.exe", "KUVIX_WORD_PROCESSOR", DesktopDefault::PlainTextApplication},
    DesktopProgram{"pbrush.exe", "KUVIX_PAINT_PROGRAM", DesktopDefault::ByTheFilesType},
};

bool isRegularFile(const std::string& path)
{
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

const DesktopProgram* desktopProgramNamed(std::string_view program)
{
    for (const DesktopProgram& desktop : desktopPrograms)
        if (sameName(program, desktop.oldName))
            return &desktop;
    return nullptr;
}

// The folders of $PATH that name a folder on their own: an empty or relative entry would
// make the current folder, where any file may lie, a place programs are taken from.
QStringList absoluteSearchPath()
{
    QStringList folders;
    const char* path = std::getenv("PATH");
    if (!path)
        return folders;
    for (const QString& folder : QString::fromLocal8Bit(path).split(':', Qt::SkipEmptyParts))
        if (folder.startsWith('/'))
            folders << folder;
    return folders;
}

// The command a program name stands for: the executable's name and the words that go in
// front of the file. The variable of a desktop program may hold a command with options
// ("/usr/bin/emacsclient -c"); a value that as a whole names an existing file is that file,
// so that a program in a folder with blanks needs no quotes. A value whose quotation is
// not closed stands for no program.
struct ChosenCommand {
    std::string name;
    std::vector<std::string> leading;
    std::vector<std::string> trailing; // words after the file
};

std::string executableOf(const std::string& name);

// The desktop's application for plain text, else xdg-open, which goes by the file's type.
ChosenCommand desktopDefault(const DesktopProgram& desktop)
{
    if (desktop.fallback == DesktopDefault::PlainTextApplication) {
        if (const std::optional<std::string> entry = defaultApplicationEntry("text/plain", executableOf("xdg-mime"))) {
            if (std::optional<DesktopEntryCommand> command = desktopEntryCommand(*entry)) {
                std::vector<std::string>& words = command->words;
                if (command->fileAt == 0)
                    return {};
                return {words.front(), {words.begin() + 1, words.begin() + std::ptrdiff_t(command->fileAt)},
                        {words.begin() + std::ptrdiff_t(command->fileAt), words.end()}};
            }
        }
    }
    return {"xdg-open", {}, {}};
}

ChosenCommand chosenCommand(std::string_view program)
{
    const DesktopProgram* desktop = desktopProgramNamed(program);
    if (!desktop)
        return {std::string(program), {}, {}};
    const char* chosen = std::getenv(desktop->variable);
    if (!chosen || !*chosen)
        return desktopDefault(*desktop);
    const std::string value(chosen);
    if (value.starts_with('/') && isRegularFile(value))
        return {value, {}, {}};
    std::optional<std::vector<std::string>> words = commandWords(value);
    if (!words || words->empty())
        return {};
    ChosenCommand command{std::move(words->front()), {}, {}};
    command.leading.assign(std::make_move_iterator(words->begin() + 1), std::make_move_iterator(words->end()));
    return command;
}

// The executable of a name: an absolute name as it is (found without regard to case), one
// without a folder on the absolute folders of $PATH, "" otherwise.
std::string executableOf(const std::string& name)
{
    if (name.empty())
        return {};
    if (name.starts_with('/')) {
        const std::optional<std::string> found = findExisting(name);
        return found && isRegularFile(*found) ? *found : std::string();
    }
    // A relative name with a folder in it would be looked up from the current folder.
    if (name.find('/') != std::string::npos)
        return {};
    return QStandardPaths::findExecutable(QString::fromStdString(name), absoluteSearchPath()).toStdString();
}

} // namespace

CommandLine splitCommandLine(std::string_view commandLine)
{
    const std::size_t blank = commandLine.find(' ');
    const std::string_view first = commandLine.substr(0, blank);
    // An old program name always means that program, whatever files the rest may name.
    if (desktopProgramNamed(first) == nullptr && commandLine.starts_with('/')) {
        if (isRegularFile(std::string(commandLine)))
            return {std::string(commandLine), std::nullopt};
        for (std::size_t end = commandLine.rfind(' '); end != std::string_view::npos && end > 0;
             end = commandLine.rfind(' ', end - 1)) {
            const std::string_view program = commandLine.substr(0, end);
            if (isRegularFile(std::string(program)))
                return {std::string(program), std::string(commandLine.substr(end + 1))};
        }
    }
    if (blank == std::string_view::npos)
        return {std::string(commandLine), std::nullopt};
    return {std::string(first), std::string(commandLine.substr(blank + 1))};
}

std::string programTried(std::string_view program)
{
    if (const DesktopProgram* desktop = desktopProgramNamed(program)) {
        const char* chosen = std::getenv(desktop->variable);
        return chosen && *chosen ? std::string(chosen) : desktopDefault(*desktop).name;
    }
    return std::string(program);
}

std::string resolveProgram(std::string_view program)
{
    return executableOf(chosenCommand(program).name);
}

int launchProgram(std::string_view program, const std::optional<std::string>& argument, ShowCommand show,
                  std::string_view workingFolder)
{
    const ChosenCommand command = chosenCommand(program);
    const std::string executable = executableOf(command.name);
    if (executable.empty()) {
        return launch::fileNotFound;
    }
    if (::access(executable.c_str(), X_OK) != 0) {
        return launch::accessDenied;
    }
    QStringList arguments;
    for (const std::string& word : command.leading)
        arguments << QString::fromStdString(word);
    if (argument) {
        // The desktop's programs get the file with its folder: a name that began with "-"
        // or "+" would otherwise be read as an option or a command by the editor.
        const bool file = desktopProgramNamed(program) != nullptr;
        std::error_code error;
        const std::string given = file && !argument->empty() ? std::filesystem::absolute(*argument, error).string() : *argument;
        arguments << QString::fromStdString(error ? *argument : given);
    }
    for (const std::string& word : command.trailing)
        arguments << QString::fromStdString(word);
    // The show command goes with the program's environment; a plain start hands on none.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QString::fromLatin1(showCommandVariable));
    if (const std::optional<std::string_view> value = showCommandValue(show))
        environment.insert(QString::fromLatin1(showCommandVariable), QString::fromLatin1(value->data(), qsizetype(value->size())));
    // Detached: the program runs on after this one ends, and no shell reads the argument.
    QProcess process;
    process.setProgram(QString::fromStdString(executable));
    process.setArguments(arguments);
    process.setWorkingDirectory(QString::fromUtf8(workingFolder.data(), qsizetype(workingFolder.size())));
    process.setProcessEnvironment(environment);
    if (!process.startDetached()) {
        return launch::fileNotFound;
    }
    return launch::success;
}

int winExec(std::string_view commandLine, ShowCommand show, std::string_view workingFolder)
{
    const CommandLine split = splitCommandLine(commandLine);
    return launchProgram(split.program, split.argument, show, workingFolder);
}

} // namespace kuvix::win
