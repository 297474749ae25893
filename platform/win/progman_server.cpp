#include "platform/win/progman_server.h"

#include "platform/win/program_launch.h"
#include "platform/file/atomic_file.h"

#include <QString>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <system_error>
#include <unistd.h>

namespace kuvix::win {

namespace fs = std::filesystem;

namespace {

// Case is ignored for the application, the topic and the command names.
bool sameName(std::string_view a, std::string_view b)
{
    return QString::compare(QString::fromUtf8(a.data(), qsizetype(a.size())),
                            QString::fromUtf8(b.data(), qsizetype(b.size())), Qt::CaseInsensitive) == 0;
}

// Line breaks count as blanks here, so a request may be spread over several lines.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r' || text.front() == '\n')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n')) {
        text.remove_suffix(1);
    }
    return text;
}

// A group or item name as a file name: the names come from an installation script, so
// they may name nothing but a file inside the menu folder. Letters, digits, "-", "_" and
// "." are kept (the characters of desktop file ids), blanks become "-", the rest goes.
std::string fileNameOf(std::string_view name, std::string_view fallback)
{
    // Dots and dashes are treated by position. A leading dot is dropped, so the result is never a
    // hidden file or "..", and a run of blanks gives one dash. "Kuvix Tools: 2." becomes
    // "Kuvix-Tools-2", and "../menu" becomes "menu".
    std::string file;
    for (const char character : name) {
        const auto byte = static_cast<unsigned char>(character);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
            character == '-' || character == '_' || (character == '.' && !file.empty())) {
            file += character;
        } else if (character == ' ' && !file.empty() && file.back() != '-') {
            file += '-';
        }
    }
    while (!file.empty() && (file.back() == '-' || file.back() == '.')) {
        file.pop_back();
    }
    // A name without a single usable character, such as one written wholly in non-Latin letters,
    // gets the fallback.
    return file.empty() ? std::string(fallback) : file;
}

struct Escape {
    char character;
    std::string_view replacement;
};

std::string escaped(std::string_view text, std::initializer_list<Escape> escapes)
{
    std::string result;
    for (const char character : text) {
        const auto* escape = std::find_if(escapes.begin(), escapes.end(),
                                          [character](const Escape& entry) { return entry.character == character; });
        if (escape != escapes.end()) {
            result += escape->replacement;
        } else {
            result += character;
        }
    }
    return result;
}

// A string value of a desktop entry: backslashes and line breaks escaped.
std::string entryValue(std::string_view text)
{
    return escaped(text, {{'\\', "\\\\"}, {'\n', "\\n"}, {'\r', "\\r"}, {'\t', "\\t"}});
}

// One argument of an Exec key, quoted by its rules; the result is then a string value.
std::string execArgument(std::string_view argument)
{
    // This is the first of two escaping steps; entryValue applies the second to the finished Exec
    // text. A "$" becomes "\$" here and "\\$" in the file, and one backslash ends up as four.
    std::string quoted = "\"";
    for (const char character : argument) {
        if (character == '"' || character == '`' || character == '$' || character == '\\') {
            quoted += '\\';
        }
        if (character == '%') {
            quoted += '%'; // a literal percent sign is doubled
        }
        quoted += character;
    }
    return quoted + "\"";
}

bool writeFile(const fs::path& path, const std::string& content)
{
    return !writeFileAtomically(path.string(), content).has_value();
}

// An unset variable and an empty one both give "".
std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// Text inside an element of a menu file.
std::string xmlText(std::string_view text)
{
    return escaped(text, {{'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}});
}

// The group's menu: a submenu of the desktop's application menu, titled by the group's
// directory entry, that holds every entry of the group's folder. An entry in a subfolder
// of applications/ is known by its path with "-" for "/" (its desktop file id).
bool writeGroupMenu(const fs::path& menuFolder, const fs::path& groupFolder, std::string_view group)
{
    const std::string folder = groupFolder.filename().string();
    std::vector<std::string> entries;
    std::error_code error;
    for (const fs::directory_entry& file : fs::directory_iterator(groupFolder, error)) {
        if (file.path().extension() == ".desktop") {
            entries.push_back(folder + "-" + file.path().filename().string());
        }
    }
    if (error) {
        return false;
    }
    std::sort(entries.begin(), entries.end());
    std::string menu = "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
                       " \"http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd\">\n"
                       "<Menu>\n  <Name>Applications</Name>\n  <Menu>\n    <Name>" +
                       xmlText(group) + "</Name>\n    <Directory>" + xmlText(folder) +
                       ".directory</Directory>\n    <Include>\n";
    for (const std::string& entry : entries) {
        menu += "      <Filename>" + xmlText(entry) + "</Filename>\n";
    }
    menu += "    </Include>\n  </Menu>\n</Menu>\n";
    fs::create_directories(menuFolder, error);
    return !error && writeFile(menuFolder / (folder + ".menu"), menu);
}

} // namespace

// Returns none at the first syntax error, even when earlier commands were well formed. Empty or
// blank text is valid and gives an empty list.
std::optional<std::vector<ProgramManagerCommand>> parseProgramManagerCommands(std::string_view text)
{
    std::vector<ProgramManagerCommand> commands;
    std::size_t at = 0;
    auto skipBlanks = [&] {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\r' || text[at] == '\n')) {
            ++at;
        }
    };
    for (;;) {
        skipBlanks();
        if (at == text.size()) {
            return commands;
        }
        if (text[at] != '[') {
            return std::nullopt;
        }
        ++at;
        ProgramManagerCommand command;
        // The name ends at "(" or "]", so a command may come without an argument list, as in
        // "[Name]".
        while (at < text.size() && text[at] != '(' && text[at] != ']') {
            command.name += text[at++];
        }
        command.name = std::string(trimmed(command.name));
        if (command.name.empty() || at == text.size()) {
            return std::nullopt;
        }
        if (text[at] == '(') {
            ++at;
            std::string argument;
            bool quoted = false;
            bool closed = false;
            while (at < text.size()) {
                const char character = text[at++];
                if (character == '"') {
                    // Quotes only switch the meaning of commas and closing brackets and are not
                    // kept: ("a,b",c) gives the two arguments a,b and c.
                    quoted = !quoted;
                } else if (!quoted && character == ',') {
                    // Trimmed after the quotes are gone, so blanks at the edges of a quoted
                    // argument are lost too.
                    command.arguments.emplace_back(trimmed(argument));
                    argument.clear();
                } else if (!quoted && character == ')') {
                    command.arguments.emplace_back(trimmed(argument));
                    closed = true;
                    break;
                } else {
                    argument += character;
                }
            }
            // Reached with closed still false when the text ends before ")", which includes a
            // quote that is never closed.
            if (!closed) {
                return std::nullopt;
            }
            // "()" was read as one empty argument; it means no arguments. Empty arguments in a
            // longer list stay, since the position of each one carries its meaning.
            if (command.arguments.size() == 1 && command.arguments.front().empty()) {
                command.arguments.clear();
            }
            skipBlanks();
        }
        if (at == text.size() || text[at] != ']') {
            return std::nullopt;
        }
        ++at;
        commands.push_back(std::move(command));
    }
}

// A folder given here takes precedence over the environment for the whole life of the server.
ProgramManagerServer::ProgramManagerServer(std::optional<fs::path> dataHome) : fixedDataHome(std::move(dataHome)) {}

fs::path ProgramManagerServer::dataHome() const
{
    if (fixedDataHome) {
        return *fixedDataHome;
    }
    const std::string configured = environment("XDG_DATA_HOME");
    // Only an absolute path counts; the XDG base directory rules have relative ones ignored.
    if (!configured.empty() && configured.front() == '/') {
        return configured;
    }
    return fs::path(environment("HOME")) / ".local" / "share";
}

fs::path ProgramManagerServer::configHome()
{
    const std::string configured = environment("XDG_CONFIG_HOME");
    if (!configured.empty() && configured.front() == '/') {
        return configured;
    }
    return fs::path(environment("HOME")) / ".config";
}

bool ProgramManagerServer::acceptsInitiate(std::string_view application, std::string_view topic)
{
    if (!sameName(application, "PROGMAN") || !(topic.empty() || sameName(topic, "PROGMAN"))) {
        return false;
    }
    // Program Manager answers only where it can keep its groups.
    const fs::path menus = dataHome() / "applications";
    std::error_code error;
    fs::create_directories(menus, error);
    if (error || !fs::is_directory(menus, error)) {
        return false;
    }
    // Asked of the folder itself: a probe file written there would follow a link that
    // someone put in its place.
    return ::access(menus.c_str(), W_OK | X_OK) == 0;
}

bool ProgramManagerServer::execute(std::string_view text)
{
    const std::optional<std::vector<ProgramManagerCommand>> commands = parseProgramManagerCommands(text);
    if (!commands) {
        return false;
    }
    const fs::path menus = dataHome() / "applications";
    const fs::path directories = dataHome() / "desktop-directories";
    const fs::path mergedMenus = configHome() / "menus" / "applications-merged";
    std::error_code error;
    // Commands run in order; the first that fails ends the request with a negative answer.
    for (const ProgramManagerCommand& command : *commands) {
        const auto argument = [&command](std::size_t index) {
            return index < command.arguments.size() ? command.arguments[index] : std::string();
        };
        if (sameName(command.name, "CreateGroup")) {
            if (argument(0).empty()) {
                return false;
            }
            const std::string folder = fileNameOf(argument(0), "group");
            fs::create_directories(menus / folder, error);
            if (error) {
                return false;
            }
            fs::create_directories(directories, error);
            if (error) {
                return false;
            }
            const std::string entry = "[Desktop Entry]\nType=Directory\nName=" + entryValue(argument(0)) + "\n";
            if (!writeFile(directories / (folder + ".directory"), entry) ||
                !writeGroupMenu(mergedMenus, menus / folder, argument(0))) {
                return false;
            }
            currentGroup = argument(0);
        } else if (sameName(command.name, "ShowGroup")) {
            if (!fs::is_directory(menus / fileNameOf(argument(0), "group"), error)) {
                return false;
            }
        } else if (sameName(command.name, "AddItem")) {
            if (currentGroup.empty() || argument(0).empty()) {
                return false;
            }
            const CommandLine line = splitCommandLine(argument(0));
            std::string executable = resolveProgram(line.program);
            if (executable.empty()) {
                executable = line.program; // may be installed later; the entry names it as given
            }
            // A program path with a "%" is written "%%", and GLib-based menus look for the
            // program under that unexpanded name and refuse the entry; the shell started in
            // its place is found, and it is handed the path as an argument, where "%%" is
            // expanded as every desktop does.
            std::string exec = executable.find('%') == std::string::npos
                                   ? execArgument(executable)
                                   : "sh -c " + execArgument(R"(exec "$0" "$@")") + " " + execArgument(executable);
            if (line.argument) {
                exec += " " + execArgument(*line.argument);
            }
            const std::string name = argument(1).empty() ? fs::path(line.program).stem().string() : argument(1);
            std::string entry = "[Desktop Entry]\nType=Application\nName=" + entryValue(name) +
                                "\nExec=" + entryValue(exec) + "\nTerminal=false\n";
            if (!argument(2).empty()) {
                entry += "Icon=" + entryValue(argument(2)) + "\n";
            }
            if (!argument(6).empty()) {
                entry += "Path=" + entryValue(argument(6)) + "\n";
            }
            // No categories: the group's own menu is where the entry shows.
            const fs::path group = menus / fileNameOf(currentGroup, "group");
            fs::create_directories(group, error);
            if (error || !writeFile(group / (fileNameOf(name, "item") + ".desktop"), entry) ||
                !writeGroupMenu(mergedMenus, group, currentGroup)) {
                return false;
            }
        } else if (sameName(command.name, "DeleteGroup")) {
            // The group's items, its folder once empty, its directory entry and its menu; a
            // file of another kind that someone put into the folder keeps the folder.
            const std::string folder = fileNameOf(argument(0), "group");
            if (argument(0).empty() || !fs::is_directory(menus / folder, error)) {
                return false;
            }
            std::vector<fs::path> items;
            for (const fs::directory_entry& file : fs::directory_iterator(menus / folder, error)) {
                if (file.path().extension() == ".desktop") {
                    items.push_back(file.path());
                }
            }
            if (error) {
                return false;
            }
            for (const fs::path& item : items) {
                fs::remove(item, error);
                if (error) {
                    return false;
                }
            }
            if (fs::is_empty(menus / folder, error)) {
                fs::remove(menus / folder, error);
            }
            fs::remove(directories / (folder + ".directory"), error);
            fs::remove(mergedMenus / (folder + ".menu"), error);
            if (error) {
                return false;
            }
            if (sameName(currentGroup, argument(0))) {
                currentGroup.clear();
            }
        } else {
            return false; // a command this server does not know
        }
    }
    return true;
}

} // namespace kuvix::win
