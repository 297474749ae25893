/*
 * Finds the desktop's default application for a type and turns its desktop entry into a command.
 * defaultApplicationEntry asks xdg-mime for the entry's name and reads that file from the first
 * data folder that has it. desktopEntryCommand takes such a text, undoes the entry's escapes,
 * splits the command into words and removes the field codes, remembering where the file belongs.
 * The two share no state; the text returned by the one is input for the other.
 */
#include "win/text_application.h"

#include "win/command_words.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace kuvix::win {

namespace {

// The entry format's own escapes, which come before the Exec key's quoting.
std::string unescapedValue(std::string_view value)
{
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A backslash at the very end has nothing to escape and stays. An unknown escape keeps its
        // backslash too, so that the word splitting afterwards still sees it.
        if (value[i] != '\\' || i + 1 == value.size()) {
            text += value[i];
            continue;
        }
        switch (value[++i]) {
        case 's': text += ' '; break;
        case 't': text += '\t'; break;
        case 'n': text += '\n'; break;
        case 'r': text += '\r'; break;
        case '\\': text += '\\'; break;
        default: text += '\\'; text += value[i]; break;
        }
    }
    return text;
}

// A word without the field codes it holds; `file` tells whether the word was a file code.
std::string withoutFieldCodes(const std::string& word, bool& file)
{
    // Only a whole word counts as a file code. Inside a longer word a code is just dropped:
    // "--name=%c" becomes "--name=".
    file = word == "%f" || word == "%F" || word == "%u" || word == "%U";
    if (file)
        return {};
    std::string text;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (word[i] != '%' || i + 1 == word.size()) {
            text += word[i];
        } else if (word[++i] == '%') {
            text += '%';
        }
    }
    return text;
}

bool isFieldCodeAlone(const std::string& word)
{
    // Tells a word that was nothing but a code, which disappears, from one that was empty already,
    // which stays as an empty argument. "%%" is a literal percent sign and stays as well.
    return word.size() == 2 && word[0] == '%' && word[1] != '%';
}

std::vector<std::string> dataFolders()
{
    // The order is the search order: the user's folder comes first, so an entry there hides one of
    // the same name in the system's folders.
    std::vector<std::string> folders;
    const char* home = std::getenv("XDG_DATA_HOME");
    if (home && *home == '/') {
        folders.emplace_back(home);
    } else if (const char* user = std::getenv("HOME"); user && *user == '/') {
        folders.push_back(std::string(user) + "/.local/share");
    }
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    const std::string list = dirs && *dirs ? dirs : "/usr/local/share:/usr/share";
    std::stringstream parts(list);
    for (std::string folder; std::getline(parts, folder, ':');)
        if (folder.starts_with('/'))
            folders.push_back(folder);
    return folders;
}

std::optional<std::string> readEntry(const std::filesystem::path& path)
{
    std::error_code error;
    // The error_code overloads report a failure instead of throwing. Entries above a million bytes
    // are refused before anything is read.
    if (!std::filesystem::is_regular_file(path, error) || std::filesystem::file_size(path, error) > 1'000'000 || error)
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return in ? std::optional<std::string>(text.str()) : std::nullopt;
}

} // namespace

std::optional<DesktopEntryCommand> desktopEntryCommand(std::string_view entry)
{
    std::optional<std::string> exec;
    bool terminal = false;
    bool inEntryGroup = false;
    std::size_t start = 0;
    while (start < entry.size()) {
        std::size_t end = entry.find('\n', start);
        if (end == std::string_view::npos)
            end = entry.size();
        std::string_view line = entry.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.starts_with('[')) {
            // Other groups may have an Exec key of their own, so keys count only until the next
            // group header. When a key is repeated in the group, the last one wins.
            inEntryGroup = line == "[Desktop Entry]";
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!inEntryGroup || line.starts_with('#') || equals == std::string_view::npos)
            continue;
        std::string_view key = line.substr(0, equals);
        while (!key.empty() && key.back() == ' ')
            key.remove_suffix(1);
        std::string_view value = line.substr(equals + 1);
        while (!value.empty() && value.front() == ' ')
            value.remove_prefix(1);
        if (key == "Exec")
            exec = unescapedValue(value);
        else if (key == "Terminal")
            terminal = value == "true";
    }
    if (!exec)
        return std::nullopt;
    const std::optional<std::vector<std::string>> words = commandWords(*exec);
    if (!words)
        return std::nullopt;
    DesktopEntryCommand command;
    // Put in first, so that fileAt counts these two words as well: "vim %f" in a terminal gives
    // three words and fileAt 3.
    if (terminal)
        command.words = {"x-terminal-emulator", "-e"};
    std::optional<std::size_t> fileAt;
    for (const std::string& word : *words) {
        bool file = false;
        std::string kept = withoutFieldCodes(word, file);
        if (file) {
            // The code itself is not stored, so the position is where the file is to be inserted:
            // "app %f --wait" gives the words "app" and "--wait" with fileAt 1. Later file codes
            // are dropped.
            if (!fileAt)
                fileAt = command.words.size();
        } else if (!isFieldCodeAlone(word)) {
            command.words.push_back(std::move(kept));
        }
    }
    // The two terminal words alone are no command; a program must follow them.
    if (command.words.size() == (terminal ? 2u : 0u))
        return std::nullopt;
    command.fileAt = fileAt.value_or(command.words.size());
    return command;
}

std::optional<std::string> defaultApplicationEntry(std::string_view type, const std::string& xdgMime)
{
    if (xdgMime.empty())
        return std::nullopt;
    QProcess query;
    query.setProgram(QString::fromStdString(xdgMime));
    query.setArguments({QStringLiteral("query"), QStringLiteral("default"),
                        QString::fromUtf8(type.data(), qsizetype(type.size()))});
    query.start();
    // A program that cannot be started also ends up here, as waitForFinished then returns false.
    // After a timeout the process is killed and given a second to end, so that it is not still
    // running when query is destroyed.
    if (!query.waitForFinished(5000) || query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) {
        query.kill();
        query.waitForFinished(1000);
        return std::nullopt;
    }
    const QString answer = QString::fromUtf8(query.readAllStandardOutput()).split(QLatin1Char('\n')).front().trimmed();
    // The name of an entry, never a path: it is looked up in the applications folders only.
    const std::string name = answer.split(QLatin1Char(';')).front().toStdString();
    // An empty answer, given when no application is set, fails the suffix test.
    if (!name.ends_with(".desktop") || name.find('/') != std::string::npos || name.find("..") != std::string::npos ||
        name.starts_with('.'))
        return std::nullopt;
    std::string nested = name; // "kde4-kate.desktop" may stand for kde4/kate.desktop
    for (char& c : nested)
        if (c == '-')
            c = '/';
    for (const std::string& folder : dataFolders()) {
        const std::filesystem::path applications = std::filesystem::path(folder) / "applications";
        // Within a folder the plain name goes before the nested one, but either form in an earlier
        // folder beats both in a later one.
        if (std::optional<std::string> entry = readEntry(applications / name))
            return entry;
        if (nested != name)
            if (std::optional<std::string> entry = readEntry(applications / nested))
                return entry;
    }
    return std::nullopt;
}

} // namespace kuvix::win
