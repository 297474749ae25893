/*
 * Gathers line labels and saved view names for the find box and sorts them. Names already taken
 * are kept in one string, each closed by "@", which serves both to detect repeats and to measure
 * the limit.
 */
#include "viewer/keyword_list.h"

#include <algorithm>
#include <cctype>

namespace kuvix::viewer {

namespace {

constexpr std::size_t seenTextLimit = 30000;

void offer(std::vector<std::string>& list, std::string& seen, const std::string& name)
{
    const std::string marked = name + "@";
    if (seen.find(marked) != std::string::npos)
        return;
    list.push_back(name);
    seen += marked;
}

} // namespace

bool keywordBefore(const std::string& left, const std::string& right)
{
    const auto lower = [](char c) { return char(std::tolower(static_cast<unsigned char>(c))); };
    const bool less = std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end(),
                                                   [&](char a, char b) { return lower(a) < lower(b); });
    const bool greater = std::lexicographical_compare(right.begin(), right.end(), left.begin(), left.end(),
                                                      [&](char a, char b) { return lower(a) < lower(b); });
    if (less || greater)
        return less;
    // Names differing only in case still need a fixed order: "Tisch" comes before "tisch" because
    // "T" has the smaller byte.
    return left < right;
}

std::vector<std::string> keywordList(const Scene& scene)
{
    std::vector<std::string> list;
    std::string seen;
    // Entries count from 1, and the second condition guards against a count larger than the table.
    for (std::int32_t k = 1; k <= scene.lineCount && std::size_t(k) < scene.lines.size(); ++k) {
        if (seen.size() > seenTextLimit)
            break;
        offer(list, seen, std::string(scene.lineLabel(k)));
    }
    for (const std::string& preset : scene.presets) {
        if (seen.size() > seenTextLimit)
            break;
        // The name ends at the first comma; without one the whole preset is taken.
        offer(list, seen, preset.substr(0, preset.find(',')));
    }
    std::sort(list.begin(), list.end(), keywordBefore);
    return list;
}

} // namespace kuvix::viewer
