/*
 * Finds files whose names on disk may differ in case, and matches names against patterns. A lookup
 * tries the name as given, then walks its parts from the left and replaces each missing part by
 * the matching folder entry. Listings resolve their folder through the same lookup, then filter
 * its entries with the pattern matcher. Nothing is kept between calls, so an answer holds only for
 * the disk as it was at that moment.
 */
#include "win/file_lookup.h"

#include <QString>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace kuvix::win {

namespace fs = std::filesystem;

namespace {

QString qt(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Compares as Unicode text, so case is ignored beyond ASCII too: "Ä" equals "ä".
bool sameName(const std::string& a, const std::string& b)
{
    return QString::compare(qt(a), qt(b), Qt::CaseInsensitive) == 0;
}

// A check that fails, as in a folder that may not be searched, counts as absent instead of
// throwing.
bool pathExists(const fs::path& path)
{
    std::error_code ignored;
    return fs::exists(path, ignored);
}

// The entry of `folder` whose name equals `part` without regard to case; the first in
// sorted order when several do.
std::optional<fs::path> matchInFolder(const fs::path& folder, const std::string& part)
{
    std::error_code error;
    // A relative name starts its walk with an empty folder, which the iterator could not open.
    fs::directory_iterator entries(folder.empty() ? fs::path(".") : folder, error);
    if (error) {
        return std::nullopt;
    }
    std::optional<std::string> best;
    for (const fs::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        // Directory order is unspecified, so the smallest name by bytes is kept: of Demo.3dl and
        // DEMO.3dl, the latter.
        if (sameName(name, part) && (!best || name < *best)) {
            best = name;
        }
    }
    if (!best) {
        return std::nullopt;
    }
    return folder / *best;
}

bool matchFrom(const QString& name, qsizetype n, const QString& pattern, qsizetype p)
{
    while (p < pattern.size()) {
        const QChar wanted = pattern[p];
        if (wanted == QLatin1Char('*')) {
            // Tries the star on nothing first, then on one more character each time. For "ab.c"
            // and "*.c" the rests at 0 and 1 fail and the one at 2 matches.
            for (qsizetype rest = n; rest <= name.size(); ++rest) {
                if (matchFrom(name, rest, pattern, p + 1)) {
                    return true;
                }
            }
            return false;
        }
        if (n >= name.size()) {
            return false;
        }
        if (wanted != QLatin1Char('?') && wanted.toCaseFolded() != name[n].toCaseFolded()) {
            return false;
        }
        ++n;
        ++p;
    }
    return n == name.size();
}

} // namespace

std::optional<std::string> findExisting(std::string_view name)
{
    if (name.empty()) {
        return std::nullopt;
    }
    const fs::path wanted{std::string(name)};
    if (pathExists(wanted)) {
        return std::string(name);
    }
    fs::path found;
    for (const fs::path& part : wanted) {
        const fs::path next = found / part;
        // Parts that exist stay as written; only a missing one costs a folder scan.
        if (part == "/" || part == "." || part == ".." || pathExists(next)) {
            found = next;
            continue;
        }
        const std::optional<fs::path> match = matchInFolder(found, part.string());
        if (!match) {
            return std::nullopt;
        }
        found = *match;
    }
    return found.string();
}

std::string resolveName(std::string_view name)
{
    return findExisting(name).value_or(std::string(name));
}

bool fileExists(std::string_view name)
{
    return findExisting(name).has_value();
}

// "README" fails "*.*" at first for want of a dot, then matches the "*" left after the last two
// characters are cut.
bool matchesPattern(std::string_view name, std::string_view pattern)
{
    const QString text = qt(name);
    const QString wanted = qt(pattern);
    if (matchFrom(text, 0, wanted, 0)) {
        return true;
    }
    // As on the old desktop, "NAME.*" also matches a name without any extension.
    return wanted.endsWith(QLatin1String(".*")) && !text.contains(QLatin1Char('.')) &&
           matchFrom(text, 0, wanted.chopped(2), 0);
}

std::vector<std::string> findFiles(std::string_view pattern, std::size_t limit)
{
    const std::size_t slash = pattern.rfind('/');
    const std::string folderName = slash == std::string_view::npos ? std::string(".") : std::string(pattern.substr(0, slash + 1));
    const std::string_view namePattern = slash == std::string_view::npos ? pattern : pattern.substr(slash + 1);
    const std::string folder = resolveName(folderName);
    std::vector<std::string> names;
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error) {
        return names;
    }
    for (const fs::directory_entry& entry : entries) {
        std::error_code ignored;
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.front() == '.' || !entry.is_regular_file(ignored)) {
            continue;
        }
        if (matchesPattern(name, namePattern)) {
            names.push_back(name);
        }
    }
    // Sorting comes before cutting, so the limit keeps the first names in order and not whichever
    // the disk listed first.
    std::sort(names.begin(), names.end());
    if (names.size() > limit) {
        names.resize(limit);
    }
    return names;
}

} // namespace kuvix::win
