/*
 * Keeps what setup installed as a text file, one entry to a line, tagged by its kind and split by
 * tabs. Reading takes the lines apart and passes over those that do not fit; writing produces the
 * same layout, so a change to one side needs the same change to the other. In memory the file list
 * holds the size and date each file had when it was noted, which a later look at the same path can
 * be compared with.
 */
#include "setup/install_record.h"

#include "platform/file/atomic_file.h"
#include "platform/file/regular_file.h"
#include "setup/setup_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <string_view>

namespace kuvix::setup {

namespace {

// Lines "kind<TAB>fields"; a path is always the last field, so it may hold tabs.
constexpr char separator = '\t';

// Splits at no more than count - 1 tabs and leaves the rest whole in the last field: with count 4,
// "file", "5", "9" and a path holding a tab still give four fields. A line with fewer tabs gives
// fewer fields, so the caller has to check the size. The views point into the line and live no
// longer than its text.
std::vector<std::string_view> fields(std::string_view line, std::size_t count)
{
    std::vector<std::string_view> found;
    while (found.size() + 1 < count) {
        const std::size_t tab = line.find(separator);
        if (tab == std::string_view::npos)
            break;
        found.push_back(line.substr(0, tab));
        line.remove_prefix(tab + 1);
    }
    found.push_back(line);
    return found;
}

template <typename Number>
std::optional<Number> numberOf(std::string_view text)
{
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit without calling it an error, so
    // the end is compared too: "12x" gives none, as do an empty text and a number too large for
    // the type.
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

std::string recordPathFor(const std::string& markerPath)
{
    const std::size_t dot = markerPath.rfind('.');
    const std::size_t slash = markerPath.rfind('/');
    // A dot counts only after the last slash: "/a/.config/marker" has no ending and becomes
    // "/a/.config/marker.lst", rather than being cut inside the folder name.
    const bool hasEnding = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasEnding ? markerPath.substr(0, dot) : markerPath) + ".lst";
}

std::optional<InstallRecord> readInstallRecord(const std::string& path)
{
    const WholeFile file = readWholeFile(path);
    if (file.error)
        return std::nullopt;
    InstallRecord record;
    std::string_view text = file.text;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // A last line without a line break takes all the remaining text; npos + 1 would wrap to 0,
        // remove nothing and keep the loop running for ever.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        const std::vector<std::string_view> parts = fields(line, 4);
        if (parts.size() == 2 && parts[0] == "folder") {
            record.folder = parts[1];
        } else if (parts.size() == 2 && parts[0] == "showfolder") {
            record.showFolder = std::string(parts[1]);
        } else if (parts.size() == 2 && parts[0] == "group") {
            record.group = parts[1];
        } else if (parts.size() == 4 && parts[0] == "file") {
            const auto size = numberOf<std::uint64_t>(parts[1]);
            const auto modified = numberOf<std::int64_t>(parts[2]);
            if (size && modified && !parts[3].empty())
                record.files.push_back({std::string(parts[3]), *size, *modified});
        }
    }
    // The folder is the one entry a record cannot do without: an empty file counts as no record.
    if (record.folder.empty())
        return std::nullopt;
    return record;
}

std::optional<FileError> writeInstallRecord(const std::string& path, const InstallRecord& record)
{
    std::string text = "folder\t" + record.folder + "\n";
    // A name with a line break cannot be written as a line: such a file is not recorded,
    // and so is kept by the uninstall, the safe side.
    for (const InstalledFile& file : record.files)
        if (file.path.find('\n') == std::string::npos)
            text += "file\t" + std::to_string(file.size) + "\t" + std::to_string(file.modified) + "\t" + file.path + "\n";
    // An empty show folder is still written and read back as an empty value, which differs from
    // none.
    if (record.showFolder && record.showFolder->find('\n') == std::string::npos)
        text += "showfolder\t" + *record.showFolder + "\n";
    if (!record.group.empty())
        text += "group\t" + record.group + "\n";
    return writeFileAtomicallyNumbered(path, text);
}

std::optional<InstalledFile> fileAsItIs(const std::string& path)
{
    struct stat status {};
    // lstat looks at a symbolic link itself, so a link gives none even when it leads to a regular
    // file.
    if (::lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return InstalledFile{path, std::uint64_t(status.st_size),
                         std::int64_t(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec};
}

void noteInstalledFile(InstallRecord& record, const std::string& path)
{
    // The old entry goes first, so a path is held once at most; if no regular file is there now,
    // the path leaves the record altogether.
    std::erase_if(record.files, [&](const InstalledFile& file) { return file.path == path; });
    if (const std::optional<InstalledFile> now = fileAsItIs(path))
        record.files.push_back(*now);
}

} // namespace kuvix::setup
