/*
 * Reads and edits .ini files as plain lists of lines, so an edit leaves comments, blank lines and
 * their order in place. Nothing is cached: a lookup reads the file anew, and an edit reads it,
 * notes the indexes of the lines concerned in one pass, changes the list afterwards and writes the
 * whole text back. The line helpers return views into those lines, so the list must stay alive and
 * unchanged while a view is in use. The win.ini functions only supply the path and share these
 * rules.
 */
#include "platform/win/profile.h"

#include "platform/win/file_lookup.h"
#include "platform/win/folders.h"
#include "platform/file/atomic_file.h"
#include "platform/file/regular_file.h"

#include <QString>

#include <optional>
#include <vector>

namespace kuvix::win {

namespace {

// The result points into the caller's characters; a text of blanks alone ends as an empty view.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

// Compared as decoded text rather than bytes, so that letters outside ASCII match without regard
// to case too, such as "Ä" and "ä".
bool sameName(std::string_view a, std::string_view b)
{
    return QString::compare(QString::fromUtf8(a.data(), qsizetype(a.size())),
                            QString::fromUtf8(b.data(), qsizetype(b.size())), Qt::CaseInsensitive) == 0;
}

// As constructed it stands for a file that is not there: no lines, and "\n" for what gets written.
struct IniFile {
    std::vector<std::string> lines; // without line ends
    std::string lineEnd = "\n";     // kept as the file had it
};

// The old desktop's profile files held at most 64 KB; far beyond that a file is no profile.
constexpr std::uint64_t profileLimit = 4 * 1024 * 1024;

// The lines of the file, or nothing when there is none or it cannot be read; status says
// which. A FIFO or device named as a profile is not waited for.
std::optional<IniFile> readIni(const std::string& file, FileReadStatus* status = nullptr)
{
    const FileBytes read = readRegularFile(resolveName(file), profileLimit);
    if (status) {
        *status = read.status;
    }
    if (!read.done()) {
        return std::nullopt;
    }
    const std::string& text = read.bytes;
    IniFile ini;
    // One "\r\n" decides for the whole file: when a file with mixed line ends is written back, its
    // other lines end that way too.
    if (text.find("\r\n") != std::string::npos) {
        ini.lineEnd = "\r\n";
    }
    std::size_t start = 0;
    // "a\nb" and "a\nb\n" both give two lines. Without a final break, start ends one past the
    // size, so the test must be "less than".
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        ini.lines.push_back(std::move(line));
        start = end + 1;
    }
    return ini;
}

// "[ Fonts ] x" gives "Fonts", as text behind the bracket is ignored. "[]" gives an empty name,
// while "[Fonts" is no heading and counts as a line of the section around it.
std::optional<std::string_view> sectionName(std::string_view line)
{
    line = trimmed(line);
    if (line.size() < 2 || line.front() != '[') {
        return std::nullopt;
    }
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    return trimmed(line.substr(1, close - 1));
}

// The key of a "key=value" line, or none for comments and other lines.
std::optional<std::string_view> keyOf(std::string_view line)
{
    const std::string_view content = trimmed(line);
    if (content.empty() || content.front() == ';') {
        return std::nullopt;
    }
    const std::size_t equals = content.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    return trimmed(content.substr(0, equals));
}

// Call it only for a line in which keyOf found a key: without "=", find gives npos, adding 1 wraps
// to 0 and the whole line would come back. For a = "x=1" the first "=" splits, leaving "x=1" in
// quotes, and then x=1.
std::string valueOf(std::string_view line)
{
    std::string_view value = trimmed(trimmed(line).substr(trimmed(line).find('=') + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    return std::string(value);
}

} // namespace

// The first match in file order wins, and a section that appears twice is searched in both places.
// "key=" yields an empty string, not the default.
std::string getPrivateProfileString(const std::string& file, std::string_view section, std::string_view key,
                                    std::string_view defaultValue)
{
    const std::optional<IniFile> ini = readIni(file);
    if (!ini) {
        return std::string(defaultValue);
    }
    bool inSection = false;
    for (const std::string& line : ini->lines) {
        if (const auto name = sectionName(line)) {
            inSection = sameName(*name, section);
            continue;
        }
        if (!inSection) {
            continue;
        }
        if (const auto found = keyOf(line); found && sameName(*found, key)) {
            return valueOf(line);
        }
    }
    return std::string(defaultValue);
}

bool writePrivateProfileString(const std::string& file, std::string_view section, std::string_view key,
                               std::string_view value)
{
    std::string oneLine(value);
    for (char& character : oneLine) {
        if (character == '\r' || character == '\n') {
            character = ' ';
        }
    }
    // Only a file that is not there starts empty: one that exists but cannot be read would
    // otherwise be replaced by this one entry.
    FileReadStatus status = FileReadStatus::Failed;
    IniFile ini = readIni(file, &status).value_or(IniFile{});
    if (status != FileReadStatus::Done && status != FileReadStatus::Missing) {
        return false;
    }
    const std::string entry = std::string(key) + "=" + oneLine;
    // Only the first match sets keyLine, the same line a lookup finds, so the new value is the one
    // read afterwards.
    std::optional<std::size_t> sectionLine;
    std::optional<std::size_t> lastInSection;
    std::optional<std::size_t> keyLine;
    bool inSection = false;
    for (std::size_t index = 0; index < ini.lines.size(); ++index) {
        const std::string& line = ini.lines[index];
        if (const auto name = sectionName(line)) {
            inSection = sameName(*name, section);
            // The heading itself counts as the last line, so that a section without entries gets
            // its key directly below.
            if (inSection && !sectionLine) {
                sectionLine = index;
                lastInSection = index;
            }
            continue;
        }
        if (!inSection) {
            continue;
        }
        if (!trimmed(line).empty()) {
            lastInSection = index;
        }
        if (const auto found = keyOf(line); found && sameName(*found, key) && !keyLine) {
            keyLine = index;
        }
    }
    if (keyLine) {
        // The whole line is replaced, including the old spelling of the key and blanks around "=".
        ini.lines[*keyLine] = entry;
    } else if (lastInSection) {
        // With "[A]", "x=1", "", "[B]" the last used line is 1, so the entry goes in at 2, before
        // the blank line that separates the sections.
        ini.lines.insert(ini.lines.begin() + std::ptrdiff_t(*lastInSection + 1), entry);
    } else {
        // A blank line sets the new section off, unless the file is empty or already ends with
        // one.
        if (!ini.lines.empty() && !trimmed(ini.lines.back()).empty()) {
            ini.lines.emplace_back();
        }
        ini.lines.push_back("[" + std::string(section) + "]");
        ini.lines.push_back(entry);
    }
    std::string text;
    // The last line gets a line end too, even where the file had none.
    for (const std::string& line : ini.lines) {
        text += line;
        text += ini.lineEnd;
    }
    return !writeFileAtomically(resolveName(file), text).has_value();
}

bool deletePrivateProfileString(const std::string& file, std::string_view section, std::string_view key)
{
    FileReadStatus status = FileReadStatus::Failed;
    IniFile ini = readIni(file, &status).value_or(IniFile{});
    if (status == FileReadStatus::Missing) {
        return true;
    }
    if (status != FileReadStatus::Done) {
        return false;
    }
    std::optional<std::size_t> sectionLine;
    std::optional<std::size_t> keyLine;
    // One past the section's last line; it stays at the line count when no heading follows.
    std::size_t sectionEnd = ini.lines.size();
    bool othersInSection = false;
    bool inSection = false;
    for (std::size_t index = 0; index < ini.lines.size(); ++index) {
        const std::string& line = ini.lines[index];
        if (const auto name = sectionName(line)) {
            if (inSection && sectionEnd == ini.lines.size()) {
                sectionEnd = index;
            }
            inSection = !sectionLine && sameName(*name, section);
            if (inSection) {
                sectionLine = index;
            }
            continue;
        }
        if (!inSection) {
            continue;
        }
        if (const auto found = keyOf(line); found && sameName(*found, key) && !keyLine) {
            keyLine = index;
        } else if (!trimmed(line).empty()) {
            // A comment or a second line with the same key also counts as content and keeps the
            // section.
            othersInSection = true;
        }
    }
    // Returns before writing, so the file is left untouched.
    if (!keyLine) {
        return true;
    }
    if (othersInSection) {
        ini.lines.erase(ini.lines.begin() + std::ptrdiff_t(*keyLine));
    } else {
        // The section held only this key (and blank lines): it goes as a whole.
        ini.lines.erase(ini.lines.begin() + std::ptrdiff_t(*sectionLine), ini.lines.begin() + std::ptrdiff_t(sectionEnd));
    }
    std::string text;
    for (const std::string& line : ini.lines) {
        text += line;
        text += ini.lineEnd;
    }
    return !writeFileAtomically(resolveName(file), text).has_value();
}

std::string winIniPath()
{
    return windowsDirectory() + "/win.ini";
}

std::string getProfileString(std::string_view section, std::string_view key, std::string_view defaultValue)
{
    return getPrivateProfileString(winIniPath(), section, key, defaultValue);
}

// False also when win.ini exists but cannot be read; it is then left as it was.
bool writeProfileString(std::string_view section, std::string_view key, std::string_view value)
{
    return writePrivateProfileString(winIniPath(), section, key, value);
}

bool deleteProfileString(std::string_view section, std::string_view key)
{
    return deletePrivateProfileString(winIniPath(), section, key);
}

} // namespace kuvix::win
