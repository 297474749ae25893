#include "platform/win/program_launch.h"

#include "platform/win/file_lookup.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace kuvix::win {

namespace {

bool sameName(std::string_view a, std::string_view b)
{
    return QString::compare(QString::fromUtf8(a.data(), qsizetype(a.size())),
                            QString::fromUtf8(b.data(), qsizetype(b.size())), Qt::CaseInsensitive) == 0;
}

// Maps an old program name to the environment variable that selects its replacement.
struct DesktopProgram {
    std::string_view oldName;
    const char* variable;
};

constexpr std::array desktopPrograms{
    DesktopProgram{"notepad.exe", "KUVIX_TEXT_EDITOR"},
    DesktopProgram{"write.exe", "KUVIX_WORD_PROCESSOR"},
    DesktopProgram{"pbrush.exe", "KUVIX_PAINT_PROGRAM"},
};

// The error_code overload keeps file system errors from throwing; they count as "not a file".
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
        return chosen && *chosen ? std::string(chosen) : std::string("xdg-open");
    }
    return std::string(program);
}

std::string resolveProgram(std::string_view program)
{
    const std::string name = programTried(program);
    if (name.starts_with('/')) {
        const std::optional<std::string> found = findExisting(name);
        return found && isRegularFile(*found) ? *found : std::string();
    }
    // A relative name with a folder in it would be looked up from the current folder.
    if (name.find('/') != std::string::npos)
        return {};
    return QStandardPaths::findExecutable(QString::fromStdString(name), absoluteSearchPath()).toStdString();
}

int launchProgram(std::string_view program, const std::optional<std::string>& argument, ShowCommand,
                  std::string_view workingFolder)
{
    const std::string executable = resolveProgram(program);
    if (executable.empty()) {
        return launch::fileNotFound;
    }
    if (::access(executable.c_str(), X_OK) != 0) {
        return launch::accessDenied;
    }
    QStringList arguments;
    if (argument) {
        // The desktop's programs get the file with its folder: a name that began with "-"
        // or "+" would otherwise be read as an option or a command by the editor.
        const bool file = desktopProgramNamed(program) != nullptr;
        std::error_code error;
        const std::string given = file && !argument->empty() ? std::filesystem::absolute(*argument, error).string() : *argument;
        arguments << QString::fromStdString(error ? *argument : given);
    }
    // Detached: the program runs on after this one ends, and no shell reads the argument.
    if (!QProcess::startDetached(QString::fromStdString(executable), arguments,
                                 QString::fromUtf8(workingFolder.data(), qsizetype(workingFolder.size())))) {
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
