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

struct DesktopProgram {
    std::string_view oldName;
    const char* variable;
};

constexpr std::array desktopPrograms{
    DesktopProgram{"notepad.exe", "KUVIX_TEXT_EDITOR"},
    DesktopProgram{"write.exe", "KUVIX_WORD_PROCESSOR"},
    DesktopProgram{"pbrush.exe", "KUVIX_PAINT_PROGRAM"},
};

bool isRegularFile(const std::string& path)
{
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

} // namespace

CommandLine splitCommandLine(std::string_view commandLine)
{
    if (isRegularFile(resolveName(commandLine))) {
        return {std::string(commandLine), std::nullopt};
    }
    for (std::size_t blank = commandLine.rfind(' '); blank != std::string_view::npos && blank > 0;
         blank = commandLine.rfind(' ', blank - 1)) {
        const std::string_view program = commandLine.substr(0, blank);
        if (isRegularFile(resolveName(program))) {
            return {std::string(program), std::string(commandLine.substr(blank + 1))};
        }
    }
    const std::size_t blank = commandLine.find(' ');
    if (blank == std::string_view::npos) {
        return {std::string(commandLine), std::nullopt};
    }
    return {std::string(commandLine.substr(0, blank)), std::string(commandLine.substr(blank + 1))};
}

std::string resolveProgram(std::string_view program)
{
    std::string name(program);
    for (const DesktopProgram& desktop : desktopPrograms) {
        if (sameName(program, desktop.oldName)) {
            const char* chosen = std::getenv(desktop.variable);
            name = chosen && *chosen ? std::string(chosen) : std::string("xdg-open");
            break;
        }
    }
    if (name.find('/') != std::string::npos) {
        const std::optional<std::string> found = findExisting(name);
        return found && isRegularFile(*found) ? *found : std::string();
    }
    return QStandardPaths::findExecutable(QString::fromStdString(name)).toStdString();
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
        arguments << QString::fromStdString(*argument);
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
