#include "setup/confined_name.h"

#include <filesystem>
#include <system_error>

namespace kuvix::setup {

namespace fs = std::filesystem;

bool staysInFolder(std::string_view name)
{
    if (name.starts_with('/'))
        return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t slash = std::min(name.find('/', start), name.size());
        if (name.substr(start, slash - start) == "..")
            return false;
        start = slash + 1;
    }
    return true;
}

namespace {

// The end of the chain of links at path, as the writer follows it; empty for a chain that
// never ends.
fs::path endOfLinks(fs::path path)
{
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error)))
            return path;
        const fs::path target = fs::read_symlink(path, error);
        if (error)
            return path;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return {};
}

} // namespace

bool leadsInto(const std::string& path, const std::string& folder)
{
    const fs::path end = endOfLinks(path);
    if (end.empty())
        return false;
    std::error_code error;
    // The folders on the way are resolved where they exist; the rest of the name, which a
    // write may still make, is taken by its letters.
    const fs::path reached = fs::weakly_canonical(end, error);
    if (error)
        return false;
    const fs::path inside = fs::weakly_canonical(folder, error);
    if (error)
        return false;
    auto part = reached.begin();
    for (const fs::path& folderPart : inside) {
        if (folderPart.empty())
            continue; // the final "/" of a folder name
        if (part == reached.end() || *part != folderPart)
            return false;
        ++part;
    }
    return part != reached.end();
}

} // namespace kuvix::setup
