#pragma once
// What keeps an installation script inside the folders setup may write and read: the
// installation folder, the suite's Windows and system folders for destinations, the
// distribution folder for sources. A script is a file of the distribution, which anybody
// may have made; it must not reach ~/.bashrc through "../.bashrc" or a link.

#include <string>
#include <string_view>

namespace kuvix::setup {

// Whether a name that the script gives relative to a folder stays in it by its letters:
// not absolute, and no ".." among its parts.
bool staysInFolder(std::string_view name);

// Whether the file that a write to (or a read of) path reaches lies inside folder, once
// every link on the way is followed: the folders of the path, and a chain of links at its
// end, also one that ends at a file not made yet (a write makes it where the chain ends).
// A chain that never ends leads nowhere inside.
bool leadsInto(const std::string& path, const std::string& folder);

} // namespace kuvix::setup
