/*
 * Picks a reader from a file's name and, where that does not decide, from its first line. The
 * order of the tests in chooseSceneReader is the rule itself: an ending that decides comes before
 * the mesh endings, and the text is looked at last.
 */
#include "convert/load_rule.h"

#include "convert/mesh_formats.h"
#include "core/text/read_3dl_text.h"
#include "platform/file/regular_file.h"


namespace kuvix {

namespace {

char upper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

bool opens3dl(std::string_view name, std::string_view firstLine)
{
    const std::string_view line = trimmed(firstLine);
    const std::size_t slash = name.find_last_of('/');
    // Only the part after the last slash is searched for a dot, so "v1.2/part" counts as a name
    // without one.
    const std::string_view fileName = slash == std::string_view::npos ? name : name.substr(slash + 1);
    return line.starts_with("BEGIN") || line.starts_with("OPTIONS") || isComment(line) || hasEnding(name, "3DL") ||
           hasEnding(name, "TXT") || fileName.find('.') == std::string_view::npos;
}

// For the other rules a 3DL ending still counts, but later, in opens3dl.
bool readsByEnding(LoadRule rule)
{
    return rule == LoadRule::Panel || rule == LoadRule::Editor || rule == LoadRule::Tool;
}

} // namespace

bool hasEnding(std::string_view name, std::string_view ending)
{
    // Without this the subtraction below would wrap for a name shorter than the ending.
    if (name.size() < ending.size())
        return false;
    const std::string_view last = name.substr(name.size() - ending.size());
    for (std::size_t i = 0; i < ending.size(); ++i)
        if (upper(last[i]) != upper(ending[i]))
            return false;
    return true;
}

SceneReader chooseSceneReader(LoadRule rule, std::string_view name, std::optional<std::string_view> firstLine)
{
    if (readsByEnding(rule)) {
        if (hasEnding(name, "3DL"))
            return SceneReader::Kuvix3dl;
        if (hasEnding(name, "PLG"))
            return SceneReader::Plg;
        if (rule != LoadRule::Panel && hasEnding(name, "GEM"))
            return SceneReader::Gem;
    }
    if (isMeshName(name))
        return SceneReader::Mesh;
    if (!firstLine)
        return rule == LoadRule::Tool ? SceneReader::Kuvix3dl : SceneReader::Nothing;
    if (opens3dl(name, *firstLine))
        return SceneReader::Kuvix3dl;
    return rule == LoadRule::Player ? SceneReader::Nothing : SceneReader::Plg;
}

std::string firstLineOf(const std::string& path)
{
    const FileBytes start = readFileStart(path, firstLineLimit);
    if (!start.done())
        return {};
    // With no line end in the bytes read, find gives npos and substr keeps them all.
    return start.bytes.substr(0, start.bytes.find('\n'));
}

} // namespace kuvix
